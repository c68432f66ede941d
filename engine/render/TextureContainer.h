#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The `.pvr.ccz` texture container: RGBA8888 pixels, zlib-compressed, optionally
/// enciphered with the 128-bit texture key.
///
/// Byte layout (every integer little-endian, header 28 bytes):
///
///     offset  size  field
///          0     4  magic "MRVT"
///          4     4  flags: bit 0 = encrypted, every other bit must be 0
///          8     4  width in pixels  (1 … MAX_SIDE)
///         12     4  height in pixels (1 … MAX_SIDE)
///         16     4  payload length: the bytes after the header, exactly
///         20     4  compressed length: the zlib stream inside the payload
///         24     4  CRC-32 (zlib's) of the width × height × 4 pixel bytes
///         28     …  payload
///
/// The pixels are rows top to bottom, four bytes R, G, B, A per pixel, straight (not
/// premultiplied) alpha. The payload is the zlib stream of those bytes. When encrypted, the
/// stream is padded with zero bytes to a whole number of 32-bit words (at least two, the
/// cipher's minimum block) and the words, read little-endian, are enciphered as one block
/// with XXTEA (the corrected block TEA) under the key; the payload length is then the padded
/// length. Unencrypted, payload length equals compressed length.
///
/// Decoding never trusts the header: sizes are checked against the limits and the file length
/// before anything is allocated, the inflate must produce exactly width × height × 4 bytes
/// from exactly the compressed length, and the CRC must match. A wrong key therefore shows up
/// as a failed inflate or a CRC mismatch, never as garbage pixels.
class TextureContainer {
public:
    static constexpr char MAGIC[4] = {'M', 'R', 'V', 'T'};
    static constexpr std::size_t HEADER_SIZE = 28;
    static constexpr std::uint32_t FLAG_ENCRYPTED = 1u;
    /// Largest side accepted; the biggest sheet we build is 4096.
    static constexpr std::uint32_t MAX_SIDE = 8192;

    struct Header {
        std::uint32_t flags = 0;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t payloadLength = 0;
        std::uint32_t compressedLength = 0;
        std::uint32_t crc = 0;

        bool isEncrypted() const { return (flags & FLAG_ENCRYPTED) != 0; }
    };

    /// Decoded pixels, or empty pixels and the reason when the data was refused.
    struct Decoded {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint8_t> rgba;
        std::string error;

        bool ok() const { return error.empty(); }
    };

    /// Sets one 32-bit part (index 0–3) of the process-wide texture key; other indices are
    /// ignored. Like a platform key store: set once at start-up, read by every decode.
    static void setKeyPart(int index, std::uint32_t part);
    static std::uint32_t getKeyPart(int index);

    /// Encodes width × height RGBA8888 pixels (rows top to bottom) into container bytes,
    /// encrypted with the current key when `encrypt`. The same input always gives the same
    /// bytes. Returns "" when the sizes are out of range or `rgba` is too short.
    static std::string encode(const std::uint8_t* rgba, std::size_t rgbaLength, std::uint32_t width,
                              std::uint32_t height, bool encrypt);
    static std::string encode(const std::vector<std::uint8_t>& rgba, std::uint32_t width,
                              std::uint32_t height, bool encrypt) {
        return encode(rgba.data(), rgba.size(), width, height, encrypt);
    }

    /// Reads and checks the header alone (magic, flags, sizes, lengths against the data
    /// length) without inflating: the pixel size of a texture without decoding it.
    /// Returns false and sets `error` (when given) if the data cannot be a valid container.
    static bool readHeader(std::string_view data, Header& header, std::string* error = nullptr);

    /// Decodes container bytes with the current key.
    static Decoded decode(std::string_view data);

    /// True when the data starts with the container's magic (how loaders tell it from a PNG).
    static bool looksLikeContainer(std::string_view data);

    /// XXTEA over `count` words in place (count ≥ 2; shorter blocks are left alone). Exposed
    /// for the tests and the asset builder, which share the one implementation.
    static void encipher(std::uint32_t* words, std::size_t count, const std::uint32_t key[4]);
    static void decipher(std::uint32_t* words, std::size_t count, const std::uint32_t key[4]);
};

}  // namespace engine
