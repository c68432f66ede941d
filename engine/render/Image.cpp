/*
 * Turns PNG bytes into packed RGBA8 rows and back through libpng's simplified API, with
 * bounds-checked pixel access in between. Decoding first runs cheap checks on the raw header
 * (signature, size, enough bytes for the claimed pixels) and hands the data to libpng once they
 * pass. The loaders report failure through `fail`, which empties the image and keeps the reason,
 * while saving records its error without touching the pixels. The pixel methods rely on the buffer
 * holding exactly stride × height bytes.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/base/FileUtils.h"

namespace engine {

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before its shift, so the top one cannot run into an int's sign bit. Bytes
// 00 00 01 2C give 300. The caller must have checked that four bytes are there.
uint32_t readBigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Compares while the value is still unsigned, so a header side of 0x80000000 is refused here
// instead of turning negative in a cast to int.
bool sideOk(uint32_t side) {
    return side > 0 && side <= static_cast<uint32_t>(Image::MAX_SIDE);
}

// Deflate turns one input byte into at most 1032 output bytes.
constexpr uint64_t MAX_INFLATE_RATIO = 1032;

// Whether a PNG of `bytes` could hold the scanlines its header asks for: a file of a few
// dozen bytes may claim 16384 × 16384 pixels, and the decoder would allocate the whole
// gigabyte of output before finding out that the data is missing. The scanlines are counted
// without interlacing (the fewest bytes any layout needs) with the header's own bit depth and
// channels; a header the decoder will refuse anyway passes here.
bool scanlinesCanFit(std::string_view bytes, uint32_t width, uint32_t height) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Bit depth and colour type sit at offsets 24 and 25, while `readPngSize` has vouched for 24
    // bytes only. A shorter file passes and is left to libpng.
    if (bytes.size() < 26) {
        return true;
    }
    const uint64_t depth = p[24];
    uint64_t channels = 0;
    switch (p[25]) {
        case 0:  // grey
        case 3:  // palette
            channels = 1;
            break;
        case 4:  // grey and alpha
            channels = 2;
            break;
        case 2:  // RGB
            channels = 3;
            break;
        case 6:  // RGBA
            channels = 4;
            break;
        default:
            return true;
    }
    // Each row has one filter byte, and the 7 rounds bits up to whole bytes: 10 grey pixels of
    // depth 1 take 1 + 17 / 8 = 3 bytes. For 16384 × 16384 RGBA at depth 8 the rows are 65537
    // bytes, so a file under 1040464 bytes is refused.
    const uint64_t rowBytes = 1 + (uint64_t{width} * depth * channels + 7) / 8;
    return uint64_t{height} * rowBytes <= uint64_t{bytes.size()} * MAX_INFLATE_RATIO;
}

}  // namespace

// A side outside 1 to `MAX_SIDE` leaves the image empty without an error text. The width must be
// stored before the resize, because `getStride` reads it.
Image::Image(int width, int height, uint32_t rgba) {
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        return;
    }
    width_ = width;
    height_ = height;
    pixels_.resize(getStride() * static_cast<size_t>(height));
    const uint8_t px[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                           static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        std::memcpy(&pixels_[i], px, 4);
    }
}

// Returns false so that a loader can end with `return fail(...)`.
bool Image::fail(std::string message) {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    error_ = std::move(message);
    return false;
}

bool Image::isPng(std::string_view bytes) {
    return bytes.size() >= sizeof(PNG_SIGNATURE) &&
           std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) == 0;
}

// The chunk type is at offset 12, the width at 16 and the height at 20, hence the 24 bytes. The
// outputs are written only on success, so the caller's values survive a false return.
bool Image::readPngSize(std::string_view bytes, int& width, int& height) {
    // Signature, then the IHDR chunk must come first: length (13), "IHDR", width, height.
    if (!isPng(bytes) || bytes.size() < 24) {
        return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p + 12, "IHDR", 4) != 0) {
        return false;
    }
    const uint32_t w = readBigEndian32(p + 16);
    const uint32_t h = readBigEndian32(p + 20);
    if (!sideOk(w) || !sideOk(h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The former pixels stay until `fail` drops them or the finished buffer replaces them, so a
// half-decoded picture is never visible.
bool Image::initWithPngData(std::string_view bytes) {
    error_.clear();
    if (!isPng(bytes)) {
        return fail("not a PNG (bad signature)");
    }
    int w = 0;
    int h = 0;
    if (!readPngSize(bytes, w, h)) {
        return fail("PNG header is damaged or the image is larger than " +
                    std::to_string(MAX_SIDE) + " pixels a side");
    }

    if (!scanlinesCanFit(bytes, static_cast<uint32_t>(w), static_cast<uint32_t>(h))) {
        return fail("PNG is too short for the " + std::to_string(w) + "x" + std::to_string(h) +
                    " pixels its header claims");
    }

    png_image png;
    // libpng expects the structure zeroed and its version set before the first call.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        std::string message = png.message;
        png_image_free(&png);
        return fail("PNG: " + message);
    }
    // The size kept in the image comes from our own header read and the buffer size from libpng's,
    // so both must agree or the stride would not fit the pixels.
    if (png.width != static_cast<png_uint_32>(w) || png.height != static_cast<png_uint_32>(h)) {
        png_image_free(&png);
        return fail("PNG header is inconsistent");
    }
    // Asking for RGBA makes libpng convert the other layouts, and makes the buffer width × height
    // × 4 bytes. The stride of 0 passed below means packed rows.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // finish_read frees the decoder whether it succeeds or not.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        return fail(std::string("PNG: ") + png.message);
    }
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    return true;
}

bool Image::initWithPngFile(const std::string& path) {
    const FileUtils::Read read = FileUtils::getInstance()->readFile(path);
    if (!read.status.ok()) {
        return fail("cannot read '" + path + "' (" + read.status.describe() + ")");
    }
    if (!initWithPngData(read.data)) {
        // The inner call has already emptied the image and set the reason, so the path is just put
        // in front.
        error_ = "'" + path + "': " + error_;
        return false;
    }
    return true;
}

std::string Image::encodePng() const {
    if (isEmpty()) {
        return {};
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;

    // The simplified writer adds no time stamp or text chunks, so the bytes are a function
    // of the pixels alone. First pass measures, second pass writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels_.data(),
                                   static_cast<png_int_32>(getStride()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels_.data(),
                                   static_cast<png_int_32>(getStride()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    // The second call stores the number of bytes really written in `size`.
    out.resize(size);
    return out;
}

bool Image::savePngFile(const std::string& path) const {
    if (isEmpty()) {
        error_ = "cannot save an empty image";
        return false;
    }
    const std::string bytes = encodePng();
    if (bytes.empty()) {
        error_ = "PNG encoding failed";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes before the test, so a full disk is noticed; a failed open
    // leaves the stream failed and is caught by the same test.
    out.close();
    if (!out) {
        error_ = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

// An empty image has width 0, so every coordinate is turned away before the buffer is indexed. In
// a 10-pixel-wide image, (3, 2) starts at byte 2 × 40 + 12 = 92.
uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const uint8_t* p = &pixels_[static_cast<size_t>(y) * getStride() + static_cast<size_t>(x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Image::setPixel(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* p = &pixels_[static_cast<size_t>(y) * getStride() + static_cast<size_t>(x) * 4];
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
    error_.clear();
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        return fail("bad image size " + std::to_string(width) + "x" + std::to_string(height));
    }
    // Keeps the rule that the buffer matches the size exactly, on which pixel access and flipping
    // depend.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return fail("pixel buffer does not match the image size");
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

// Swaps rows from the outside in: of 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays. On an
// empty image `bottom` starts at -1 and nothing runs.
void Image::flipVertically() {
    const size_t stride = getStride();
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(
            pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top) * stride),
            pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top + 1) * stride),
            pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(bottom) * stride));
    }
}

}  // namespace engine
