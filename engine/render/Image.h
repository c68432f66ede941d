#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An RGBA8 bitmap (rows top to bottom, straight alpha) with PNG decoding and encoding.
///
/// A plain value type: the asset builder makes and writes images without any engine object
/// alive, and textures keep one only until it is uploaded. Every failure leaves the image
/// empty and says why in `getError()`; nothing throws and hostile input never crashes.
class Image {
public:
    /// The largest side we accept from a file; guards against headers that claim gigapixels.
    static constexpr int MAX_SIDE = 16384;

    Image() = default;
    /// A `width` × `height` image filled with one RGBA colour (transparent black by default).
    Image(int width, int height, uint32_t rgba = 0);

    /// Decodes a PNG of any colour type and bit depth into RGBA8.
    bool initWithPngData(std::string_view bytes);
    /// Reads and decodes a PNG file (a plain path: search paths are the caller's business).
    bool initWithPngFile(const std::string& path);

    /// Reads only the size from a PNG header, without decoding the pixels.
    static bool readPngSize(std::string_view bytes, int& width, int& height);
    /// Whether `bytes` start with the PNG signature.
    static bool isPng(std::string_view bytes);

    /// Encodes as an 8-bit RGBA PNG. The bytes depend only on the pixels (no time stamps,
    /// fixed compression), so rebuilt assets are identical. Empty on failure.
    std::string encodePng() const;
    /// Encodes and writes to `path`; false (with `getError()`) when the image is empty or
    /// the file cannot be written.
    bool savePngFile(const std::string& path) const;

    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// Bytes per row: always width × 4, rows are packed.
    size_t getStride() const { return static_cast<size_t>(width_) * 4; }
    uint8_t* getData() { return pixels_.data(); }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataSize() const { return pixels_.size(); }

    /// The pixel at (x, y) from the top left as 0xRRGGBBAA; 0 outside the image.
    uint32_t getPixel(int x, int y) const;
    /// Sets the pixel at (x, y) from 0xRRGGBBAA; ignored outside the image.
    void setPixel(int x, int y, uint32_t rgba);

    /// Takes over `rgba` (width × height × 4 bytes); false and empty when the size is wrong.
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba);
    /// Turns the image upside down in place (GL reads the frame buffer bottom row first).
    void flipVertically();

    const std::string& getError() const { return error_; }

    bool operator==(const Image& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

private:
    bool fail(std::string message);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    mutable std::string error_;
};

}  // namespace engine
