// Texture containers arrive as files beside the game; a damaged or hostile one must be refused
// with a reason, and one that decodes must describe exactly the pixels it yields.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzScratchDir.h"
#include "TextureKey.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureContainer.h"

using engine::TextureContainer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game's own key, so inputs made from shipped sheets reach the inflate and the CRC.
    TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
    TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
    TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    TextureContainer::Header header;
    std::string headerError;
    const bool headerOk = TextureContainer::readHeader(bytes, header, &headerError);
    if (!headerOk && headerError.empty()) {
        __builtin_trap();  // a refusal always says why
    }

    const TextureContainer::Decoded decoded = TextureContainer::decode(bytes);
    if (decoded.ok()) {
        // Nothing decodes that the header check refused, and the pixels are exactly the size
        // the header claims.
        if (!headerOk || decoded.width != header.width || decoded.height != header.height ||
            decoded.rgba.size() != std::size_t{header.width} * header.height * 4) {
            __builtin_trap();
        }
        // What decoded must survive a round trip through the encoder unchanged.
        const std::string again = TextureContainer::encode(decoded.rgba, decoded.width,
                                                           decoded.height, header.isEncrypted());
        const TextureContainer::Decoded back = TextureContainer::decode(again);
        if (!back.ok() || back.rgba != decoded.rgba) {
            __builtin_trap();
        }
    } else if (!decoded.rgba.empty() || decoded.width != 0 || decoded.height != 0) {
        __builtin_trap();  // a refused container hands out no pixels
    }

    // The loader path: the texture is sized from the header and the key probed on load.
    const std::string path = FuzzScratchDir::write("texture.pvr.ccz", bytes);
    engine::Texture2D* texture = engine::Texture2D::createWithFile(path);
    if (texture && TextureContainer::looksLikeContainer(bytes)) {
        if (!headerOk || texture->getPixelsWide() != static_cast<int>(header.width) ||
            texture->getPixelsHigh() != static_cast<int>(header.height)) {
            __builtin_trap();
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
