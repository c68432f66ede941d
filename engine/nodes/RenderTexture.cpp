/*
 * Redirects drawing into a texture and shows that texture through a privately held sprite. The
 * public begin calls all funnel into `beginTarget`, which records the renderer in `drawingOn_`;
 * `end` uses that record to close the target on the same renderer. `visit` draws the sprite first
 * and the node's own children after it.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    return Create::object<RenderTexture>(&RenderTexture::initWithWidthAndHeight, width, height);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0 || !Node::init()) {
        engine::log("RenderTexture: bad size %dx%d", width, height);
        return false;
    }
    float scale = Director::getInstance()->getContentScaleFactor();
    // Written as a negation so that NaN falls back to 1 too, along with zero and negative factors.
    if (!(scale > 0.0f)) {
        scale = 1.0f;
    }
    // Adding 0.5 before the cast rounds to the nearest pixel: 101 units at a factor of 1.5 give
    // 151.5, which becomes 152.
    texture_ =
        Texture2D::createRenderTarget(static_cast<int>(static_cast<float>(width) * scale + 0.5f),
                                      static_cast<int>(static_cast<float>(height) * scale + 0.5f));
    if (!texture_) {
        return false;
    }
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setFlippedY(true);
    sprite_->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::beginTarget(Renderer* renderer, std::optional<Color4F> clearColor) {
    // `drawingOn_` holds one renderer, so a second begin must not replace it before `end` has used
    // it.
    if (drawingOn_) {
        engine::log("RenderTexture: begin while already drawing into it; ignored");
        return;
    }
    // Without a renderer nothing is begun and `drawingOn_` stays null.
    if (renderer) {
        renderer->beginRenderTarget(texture_.get(), clearColor);
        drawingOn_ = renderer;
    }
}

void RenderTexture::begin() {
    beginTarget(Director::getInstance()->getRenderer(), std::nullopt);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginTarget(Director::getInstance()->getRenderer(), Color4F(r, g, b, a));
}

void RenderTexture::begin(Renderer& renderer) {
    beginTarget(&renderer, std::nullopt);
}

void RenderTexture::beginWithClear(Renderer& renderer, float r, float g, float b, float a) {
    beginTarget(&renderer, Color4F(r, g, b, a));
}

void RenderTexture::end() {
    if (!drawingOn_) {
        engine::log("RenderTexture: end without begin; ignored");
        return;
    }
    Renderer* renderer = drawingOn_;
    drawingOn_ = nullptr;
    renderer->endRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// Reads through the director's renderer, whichever renderer the drawing went to; with none the
// image is empty.
Image RenderTexture::newImage() const {
    Renderer* renderer = Director::getInstance()->getRenderer();
    return renderer ? renderer->readRenderTarget(texture_.get()) : Image();
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                          std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    // The sprite is not a child (it must not be drawn into its own texture by a subtree
    // visit); it shows the picture in this node's space, centred in the content size.
    const AffineTransform toWorld =
        AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    const Size& size = getContentSize();
    // Set again on each visit, so the sprite stays centred after the content size changes.
    sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    // The sprite has no parent to supply this node's transform, so it gets `toWorld`, while
    // `Node::visit` is given the parent's transform.
    sprite_->visit(renderer, toWorld, parentFlags);
    Node::visit(renderer, parentToWorld, parentFlags);
}

}  // namespace engine
