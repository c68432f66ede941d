/*
 * Turns RGBA pixels into container bytes and back. encode deflates the pixels, pads and enciphers
 * the stream if asked, and puts the header in front; decode undoes this in reverse, starting with
 * readHeader, whose checks the later steps rely on for their buffer sizes. Both copy the shared
 * key at the moment they need it, so an encrypted container needs the same key set when it is
 * decoded as when it was encoded. encode reports failure as an empty string, decode as an error
 * text.
 */
#include "engine/render/TextureContainer.h"

#include <zlib.h>

#include <array>
#include <atomic>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// The key is process-wide and may be read by a loader thread while the main thread starts
// up; relaxed atomics are enough because it is set once before any texture is loaded.
std::array<std::atomic<std::uint32_t>, 4> gKey{};

// Added to the running sum once per round; decipher starts at rounds * DELTA and counts down, so
// both directions must use the same value.
constexpr std::uint32_t DELTA = 0x9e3779b9u;
// Deflate cannot expand a stored byte into more than 1032 bytes of output; a header that
// claims more pixels than its compressed length could ever produce is refused before the
// pixel buffer is allocated.
constexpr std::uint64_t MAX_INFLATE_RATIO = 1032;
// zlib's fixed level and parameters keep the builder's output byte-identical run to run.
constexpr int COMPRESSION_LEVEL = 9;

// Writes by shifts, so the byte order does not depend on the host: 0x01020304 is stored as 04 03
// 02 01. The string must already reach at + 4 bytes.
void putU32(std::string& out, std::size_t at, std::uint32_t v) {
    out[at + 0] = static_cast<char>(v & 0xffu);
    out[at + 1] = static_cast<char>((v >> 8) & 0xffu);
    out[at + 2] = static_cast<char>((v >> 16) & 0xffu);
    out[at + 3] = static_cast<char>((v >> 24) & 0xffu);
}

std::uint32_t getU32(std::string_view in, std::size_t at) {
    // Read as unsigned char, because a negative char would sign-extend and spoil the higher bytes.
    // The caller makes sure four bytes are there.
    const auto* p = reinterpret_cast<const unsigned char*>(in.data() + at);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The mixing step shared by both cipher directions. Callers keep e within 0 to 3, so the key index
// stays in range too: p = 5 and e = 2 give 1 ^ 2 = 3.
std::uint32_t mx(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::size_t p,
                 std::uint32_t e, const std::uint32_t key[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

std::uint32_t crcOf(const std::uint8_t* data, std::size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // crc32 takes a uInt length; feed it in slices so any buffer size is safe.
    while (length > 0) {
        // A slice of 2^30 bytes fits a uInt. The largest image allowed, 8192 × 8192 × 4 = 2^28
        // bytes, takes a single pass.
        const std::size_t slice = std::min<std::size_t>(length, 1u << 30);
        crc = crc32(crc, data, static_cast<uInt>(slice));
        data += slice;
        length -= slice;
    }
    return static_cast<std::uint32_t>(crc);
}

void currentKey(std::uint32_t key[4]) {
    for (int i = 0; i < 4; ++i) {
        key[i] = gKey[static_cast<std::size_t>(i)].load(std::memory_order_relaxed);
    }
}

// Rounds up to whole words with a floor of two: 3 bytes become 8, 5 become 8 and 9 become 12.
// encode and readHeader both use it, so they agree on the padded length.
std::size_t paddedLength(std::size_t compressed) {
    const std::size_t words = std::max<std::size_t>(2, (compressed + 3) / 4);
    return words * 4;
}

bool fail(std::string* error, const char* reason) {
    if (error != nullptr) {
        *error = reason;
    }
    return false;
}

}  // namespace

void TextureContainer::setKeyPart(int index, std::uint32_t part) {
    if (index < 0 || index > 3) {
        return;
    }
    gKey[static_cast<std::size_t>(index)].store(part, std::memory_order_relaxed);
}

std::uint32_t TextureContainer::getKeyPart(int index) {
    if (index < 0 || index > 3) {
        return 0;
    }
    return gKey[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

void TextureContainer::encipher(std::uint32_t* v, std::size_t n, const std::uint32_t key[4]) {
    if (n < 2) {
        return;
    }
    // Short blocks get more rounds: 2 words take 6 + 26 = 32, while 53 or more take 6. decipher
    // must compute the same number.
    std::uint32_t rounds = 6 + static_cast<std::uint32_t>(52 / n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    std::uint32_t y = 0;
    do {
        sum += DELTA;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            // z carries the word just changed into the next step, and y is the following word, not
            // yet changed in this round. The loop leaves p at n - 1, which the last word's key
            // choice uses.
            z = v[p] += mx(y, z, sum, p, e, key);
        }
        y = v[0];
        z = v[n - 1] += mx(y, z, sum, p, e, key);
    } while (--rounds != 0);
}

void TextureContainer::decipher(std::uint32_t* v, std::size_t n, const std::uint32_t key[4]) {
    if (n < 2) {
        return;
    }
    std::uint32_t rounds = 6 + static_cast<std::uint32_t>(52 / n);
    // Unsigned wrap-around gives the same sum that encipher reached after its last round.
    std::uint32_t sum = rounds * DELTA;
    std::uint32_t y = v[0];
    std::uint32_t z = 0;
    do {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        // Runs from the last word down, so z is still the enciphered neighbour and y the word just
        // restored, the same pair encipher mixed in at this position. Going upwards would feed in
        // the wrong values.
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mx(y, z, sum, p, e, key);
        }
        z = v[n - 1];
        y = v[0] -= mx(y, z, sum, p, e, key);
        sum -= DELTA;
    } while (--rounds != 0);
}

std::string TextureContainer::encode(const std::uint8_t* rgba, std::size_t rgbaLength,
                                     std::uint32_t width, std::uint32_t height, bool encrypt) {
    // Limiting the sides first keeps the byte count at or below 2^28, so the casts to zlib's uInt
    // further down lose nothing.
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE || rgba == nullptr) {
        return {};
    }
    const std::size_t pixelBytes = std::size_t{width} * height * 4;
    if (rgbaLength < pixelBytes) {
        return {};
    }

    z_stream zs{};
    if (deflateInit2(&zs, COMPRESSION_LEVEL, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can complete
    // the stream and any status but Z_STREAM_END is a failure.
    std::string compressed(deflateBound(&zs, static_cast<uLong>(pixelBytes)), '\0');
    zs.next_in = const_cast<Bytef*>(rgba);
    zs.avail_in = static_cast<uInt>(pixelBytes);
    zs.next_out = reinterpret_cast<Bytef*>(compressed.data());
    zs.avail_out = static_cast<uInt>(compressed.size());
    const int status = deflate(&zs, Z_FINISH);
    const std::size_t compressedLength = zs.total_out;
    deflateEnd(&zs);
    if (status != Z_STREAM_END) {
        return {};
    }
    compressed.resize(compressedLength);

    // The two lengths part ways under encryption: a 10-byte stream gives a 12-byte payload. The
    // header records both, so decode can leave the padding out.
    std::size_t payloadLength = compressedLength;
    std::uint32_t flags = 0;
    if (encrypt) {
        flags |= FLAG_ENCRYPTED;
        payloadLength = paddedLength(compressedLength);
        compressed.resize(payloadLength, '\0');
        std::vector<std::uint32_t> words(payloadLength / 4);
        for (std::size_t i = 0; i < words.size(); ++i) {
            words[i] = getU32(compressed, i * 4);
        }
        std::uint32_t key[4];
        currentKey(key);
        encipher(words.data(), words.size(), key);
        for (std::size_t i = 0; i < words.size(); ++i) {
            putU32(compressed, i * 4, words[i]);
        }
    }
    if (payloadLength > std::numeric_limits<std::uint32_t>::max()) {
        return {};
    }

    std::string out(HEADER_SIZE, '\0');
    std::memcpy(out.data(), MAGIC, 4);
    putU32(out, 4, flags);
    putU32(out, 8, width);
    putU32(out, 12, height);
    putU32(out, 16, static_cast<std::uint32_t>(payloadLength));
    putU32(out, 20, static_cast<std::uint32_t>(compressedLength));
    // Taken over the raw pixels rather than the payload, so it checks the outcome of deciphering
    // and inflating together.
    putU32(out, 24, crcOf(rgba, pixelBytes));
    out += compressed;
    return out;
}

bool TextureContainer::looksLikeContainer(std::string_view data) {
    return data.size() >= 4 && std::memcmp(data.data(), MAGIC, 4) == 0;
}

bool TextureContainer::readHeader(std::string_view data, Header& header, std::string* error) {
    // Cleared at the start and filled at the very end, so a refused container leaves the caller an
    // all-zero header.
    header = Header{};
    if (data.size() < HEADER_SIZE) {
        return fail(error, "texture container: shorter than its header");
    }
    if (!looksLikeContainer(data)) {
        return fail(error, "texture container: bad magic");
    }
    Header h;
    h.flags = getU32(data, 4);
    h.width = getU32(data, 8);
    h.height = getU32(data, 12);
    h.payloadLength = getU32(data, 16);
    h.compressedLength = getU32(data, 20);
    h.crc = getU32(data, 24);
    if ((h.flags & ~FLAG_ENCRYPTED) != 0) {
        return fail(error, "texture container: unknown flags");
    }
    if (h.width == 0 || h.height == 0 || h.width > MAX_SIDE || h.height > MAX_SIDE) {
        return fail(error, "texture container: absurd texture size");
    }
    // The size check above keeps this subtraction from wrapping. A payload length of 100 needs
    // exactly 128 bytes of data.
    if (data.size() - HEADER_SIZE != h.payloadLength) {
        return fail(error, data.size() - HEADER_SIZE < h.payloadLength
                               ? "texture container: truncated payload"
                               : "texture container: trailing bytes after the payload");
    }
    if (h.compressedLength == 0) {
        return fail(error, "texture container: empty compressed stream");
    }
    const std::size_t expectedPayload =
        h.isEncrypted() ? paddedLength(h.compressedLength) : h.compressedLength;
    if (h.payloadLength != expectedPayload) {
        return fail(error, "texture container: payload and compressed lengths disagree");
    }
    const std::uint64_t pixelBytes = std::uint64_t{h.width} * h.height * 4;
    // A compressed length of 100 allows 100 × 1032 + 64 = 103264 bytes, so 160 × 160 pixels
    // (102400 bytes) pass and 256 × 256 (262144 bytes) are refused. The products are 64-bit and
    // cannot overflow here.
    if (pixelBytes > std::uint64_t{h.compressedLength} * MAX_INFLATE_RATIO + 64) {
        return fail(error, "texture container: size too large for its compressed length");
    }
    header = h;
    return true;
}

TextureContainer::Decoded TextureContainer::decode(std::string_view data) {
    Decoded result;
    Header h;
    if (!readHeader(data, h, &result.error)) {
        return result;
    }
    std::string_view payload = data.substr(HEADER_SIZE);
    // A private copy, since the view is read-only and deciphering overwrites the bytes.
    std::vector<std::uint8_t> stream(payload.begin(), payload.end());
    if (h.isEncrypted()) {
        // readHeader has made sure that an encrypted payload is a whole number of words, at least
        // two, so no bytes are left over.
        std::vector<std::uint32_t> words(stream.size() / 4);
        for (std::size_t i = 0; i < words.size(); ++i) {
            words[i] = getU32(payload, i * 4);
        }
        std::uint32_t key[4];
        currentKey(key);
        decipher(words.data(), words.size(), key);
        for (std::size_t i = 0; i < words.size(); ++i) {
            for (std::size_t b = 0; b < 4; ++b) {
                stream[i * 4 + b] = static_cast<std::uint8_t>((words[i] >> (8 * b)) & 0xffu);
            }
        }
    }

    const std::size_t pixelBytes = std::size_t{h.width} * h.height * 4;
    std::vector<std::uint8_t> pixels(pixelBytes);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        result.error = "texture container: zlib unavailable";
        return result;
    }
    zs.next_in = stream.data();
    // Just the real stream is handed over, without the zero padding; readHeader guarantees that it
    // is no longer than the payload.
    zs.avail_in = h.compressedLength;
    zs.next_out = pixels.data();
    zs.avail_out = static_cast<uInt>(pixelBytes);
    const int status = inflate(&zs, Z_FINISH);
    // Stream end alone is not enough: too few pixels, or unused bytes inside the stated compressed
    // length, also count as damage.
    const bool exact =
        status == Z_STREAM_END && zs.total_out == pixelBytes && zs.total_in == h.compressedLength;
    inflateEnd(&zs);
    if (!exact) {
        result.error = h.isEncrypted()
                           ? "texture container: cannot inflate (wrong key or damaged data)"
                           : "texture container: cannot inflate (damaged data)";
        return result;
    }
    if (crcOf(pixels.data(), pixelBytes) != h.crc) {
        result.error = h.isEncrypted()
                           ? "texture container: CRC mismatch (wrong key or damaged data)"
                           : "texture container: CRC mismatch (damaged data)";
        return result;
    }
    // Size and pixels are filled in after the last check, so an error never comes with partial
    // pixels.
    result.width = h.width;
    result.height = h.height;
    result.rgba = std::move(pixels);
    return result;
}

}  // namespace engine
