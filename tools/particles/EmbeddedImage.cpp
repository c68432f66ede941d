/*
 * Turns the bytes of a PNG into one printable string: they are deflated into a gzip stream, and
 * that stream is then spelled out in base64. The functions share no state, so the two steps can
 * also be called on their own. An empty string from the first step means that zlib reported a
 * failure, and encode passes it on instead of spelling it.
 */
#include "EmbeddedImage.h"

#include <zlib.h>

namespace particles {

std::string EmbeddedImage::gzip(std::string_view bytes) {
    z_stream stream{};
    // windowBits 15 + 16: a gzip wrapper; the default header has no name and time 0.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return {};
    }
    // deflateBound gives an upper limit for this stream's settings, so a single deflate call with
    // Z_FINISH has room for the whole result. That is why there is no output loop and why anything
    // but Z_STREAM_END counts as failure.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        return {};
    }
    out.resize(written);
    return out;
}

std::string EmbeddedImage::base64(std::string_view bytes) {
    static constexpr char ALPHABET[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four letters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The step through unsigned char stops bytes above 127 from being sign-extended and
        // flooding the upper bits.
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                     static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += ALPHABET[n >> 6 & 63];
        out += ALPHABET[n & 63];
    }
    if (i < bytes.size()) {
        // One or two bytes remain and the missing ones count as zero bits. The single byte 0x4D
        // gives indices 19 and 16, so "TQ==".
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) {
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += ALPHABET[n >> 18 & 63];
        out += ALPHABET[n >> 12 & 63];
        out += i + 1 < bytes.size() ? ALPHABET[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string EmbeddedImage::encode(std::string_view pngBytes) {
    std::string compressed = gzip(pngBytes);
    return compressed.empty() ? std::string() : base64(compressed);
}

}  // namespace particles
