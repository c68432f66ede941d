// The image embedded in a particle dictionary: base64 text of a gzip (or zlib) stream of a
// PNG. Each layer refuses what it cannot read; none may crash or overrun, and the inflater
// never produces more than its limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Base64.h"
#include "engine/nodes/Inflater.h"
#include "engine/nodes/ParticleTextureLoader.h"
#include "engine/render/Image.h"

using engine::Base64;
using engine::Image;
using engine::Inflater;

namespace {

// Small enough that libFuzzer's inputs can reach it, large enough for real particle images.
constexpr std::size_t INFLATE_LIMIT = 1u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Base64 alone: decoding and encoding again keeps the bytes, and the text that encodes
    // them decodes to them.
    std::string decoded;
    if (Base64::decode(text, decoded)) {
        std::string again;
        if (!Base64::decode(Base64::encode(decoded), again) || again != decoded) {
            __builtin_trap();
        }
    } else if (!decoded.empty()) {
        __builtin_trap();
    }

    // The inflater on the raw bytes and on what base64 gave.
    for (const std::string_view compressed : {text, std::string_view(decoded)}) {
        std::string inflated;
        const bool inflatedOk = Inflater::inflate(compressed, inflated, INFLATE_LIMIT);
        if (inflated.size() > INFLATE_LIMIT || (!inflatedOk && !inflated.empty())) {
            __builtin_trap();
        }
    }

    // The whole chain, as a particle system's texture loader runs it.
    Image image;
    std::string error;
    if (engine::ParticleTextureLoader::decodeEmbeddedImage(text, image, error)) {
        if (image.isEmpty()) {
            __builtin_trap();
        }
    } else if (error.empty() || !image.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
