#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/math/Color4B.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color3B& color, const Size& size) {
    return Create::object<LayerColor>(&LayerColor::initWithColor, color, size);
}

bool LayerColor::initWithColor(const Color3B& color, const Size& size) {
    if (!Node::init()) {
        return false;
    }
    setColor(color);
    setContentSize(size);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t) {
    const std::uint8_t alpha = getDisplayedOpacity();
    // Fully clear: nothing to blend, and the headless frame stays empty of it.
    if (alpha == 0) {
        return;
    }
    const Size& size = getContentSize();
    const Color4B color(getDisplayedColor(), alpha);
    Quad quad;
    quad.bl = {nodeToWorld.applyTo(Vec2{0.0f, 0.0f}), {0.0f, 1.0f}, color};
    quad.br = {nodeToWorld.applyTo(Vec2{size.width, 0.0f}), {1.0f, 1.0f}, color};
    quad.tl = {nodeToWorld.applyTo(Vec2{0.0f, size.height}), {0.0f, 0.0f}, color};
    quad.tr = {nodeToWorld.applyTo(Vec2{size.width, size.height}), {1.0f, 0.0f}, color};
    if (!renderer.isVisible(quad.getBounds())) {
        return;
    }
    // No texture: the renderer's plain white, tinted by the vertex colour. Opaque, the
    // layer replaces what is under it, which is what blending with alpha 1 gives too.
    renderer.drawQuad(quad, nullptr, nullptr,
                      alpha == 255 ? BlendFunc::DISABLE : BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
