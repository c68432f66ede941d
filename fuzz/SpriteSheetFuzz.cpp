// Sprite-sheet description files (XML property lists) read by the frame cache. A hostile sheet
// adds nothing or only frames that lie inside their texture; every frame it adds makes a
// sprite that draws, and removing the file's frames leaves the cache as it was.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzScratchDir.h"
#include "engine/base/EngineContext.h"
#include "engine/math/AffineTransform.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureContainer.h"

using namespace engine;

namespace {

// The frame names the seed sheets use; the fuzzer mutates the rest of the file around them.
constexpr const char* FRAME_NAMES[] = {"gem_01.png", "gem_02.png", "button.png", "a", ""};

bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

void checkFrame(SpriteFrame* frame) {
    Texture2D* texture = frame->getTexture();
    const Rect& rect = frame->getRectInPixels();
    if (!texture || !finite(rect) || rect.origin.x < 0 || rect.origin.y < 0 ||
        rect.size.width < 0 || rect.size.height < 0) {
        __builtin_trap();
    }
    const float coverW = frame->isRotated() ? rect.size.height : rect.size.width;
    const float coverH = frame->isRotated() ? rect.size.width : rect.size.height;
    if (rect.origin.x + coverW > static_cast<float>(texture->getPixelsWide()) ||
        rect.origin.y + coverH > static_cast<float>(texture->getPixelsHigh())) {
        __builtin_trap();
    }
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    if (!sprite) {
        __builtin_trap();
    }
    NullRenderer renderer;
    renderer.beginFrame(Size(450, 800));
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer.endFrame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The textures the seed sheets name, one of each kind the loader reads.
    Image image(64, 32, 0x336699ffu);
    FuzzScratchDir::write("sheet.png", image.encodePng());
    FuzzScratchDir::write(
        "sheet.pvr.ccz",
        TextureContainer::encode(
            std::vector<std::uint8_t>(image.getData(), image.getData() + image.getDataSize()), 64,
            32, false));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzScratchDir::write(
        "sheet.plist", std::string_view(reinterpret_cast<const char*>(data), size));

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path);
    for (const char* name : FRAME_NAMES) {
        if (SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            checkFrame(frame);
        }
    }
    cache->removeSpriteFramesFromFile(path);
    if (cache->getSpriteFrameCount() != 0 || cache->isSpriteFramesWithFileLoaded(path)) {
        __builtin_trap();
    }
    EngineContext::getInstance().reset();
    return 0;
}
