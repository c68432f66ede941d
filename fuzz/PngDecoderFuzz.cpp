// PNGs come from the asset folders and, embedded, from particle dictionaries. Whatever the
// bytes, decoding either fails with a reason and an empty image or gives a whole RGBA8 image
// that the encoder can write back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

using engine::Image;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    int headerWidth = 0;
    int headerHeight = 0;
    const bool sized = Image::readPngSize(bytes, headerWidth, headerHeight);

    Image image;
    if (image.initWithPngData(bytes)) {
        if (!sized || image.getWidth() != headerWidth || image.getHeight() != headerHeight ||
            image.getDataSize() !=
                image.getStride() * static_cast<std::size_t>(image.getHeight()) ||
            !image.getError().empty()) {
            __builtin_trap();
        }
        const std::string encoded = image.encodePng();
        Image back;
        if (encoded.empty() || !back.initWithPngData(encoded) || !(back == image)) {
            __builtin_trap();
        }
    } else if (!image.isEmpty() || image.getDataSize() != 0 || image.getError().empty()) {
        __builtin_trap();
    }
    return 0;
}
