/*
 * Builds sprites from files, textures or sprite frames and turns each into one textured quad per
 * draw. The frame holds the texture, rectangle and trim data, and setSpriteFrame keeps the content
 * size in step with it. Rectangles given in design units are multiplied by the content scale
 * before they go into a frame, which divides them back. At draw time getLocalQuad computes the
 * corners in local space, then draw transforms, culls and submits them.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Zero, negative and NaN factors become 1, as in SpriteFrame::initWithTexture. The two fallbacks
// must agree, or multiplying here and dividing there would not cancel out.
float contentScale() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
    programState_ = GLProgramState::getDefaultSpriteState();
}

Sprite* Sprite::create() {
    return Create::object<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return Create::object<Sprite>(&Sprite::initWithFile, filename);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2{}, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return Create::object<Sprite>(&Sprite::initWithTexture, texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return Create::object<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return Create::object<Sprite>(&Sprite::initWithSpriteFrameName, name);
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !Node::init()) {
        return false;
    }
    // With a scale of 2, a rectangle at (10, 5) of size 40 × 30 becomes pixels (20, 10) and 80 ×
    // 60; the frame halves them again, so the content size is 40 × 30.
    const float scale = contentScale();
    const Rect pixels(rect.origin * scale, rect.size * scale);
    setSpriteFrame(SpriteFrame::create(texture, pixels, rotated, Vec2{}, pixels.size));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Node::init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    // The lookup runs before Node::init, so an unknown name fails with the node still
    // uninitialised.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        engine::log("Sprite: no sprite frame named '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        return false;  // the cache said why
    }
    return initWithTexture(texture, Rect(Vec2{}, texture->getContentSize()), false);
}

// The name overload, the initialisers that take a source and setTextureRect all end here, so frame
// and content size change together. Flips, blend function and program state stay as set.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        engine::log("Sprite: no sprite frame named '%s'", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (frame_) {
        // The frame may be shared with the cache or other sprites, so only a copy gets the new
        // texture. The content size is not recomputed. A null texture is accepted here, and
        // getLocalQuad then uses the full 0 to 1 coordinates.
        SpriteFrame* copy = frame_->clone();
        copy->setTexture(texture);
        frame_ = copy;
    } else if (texture) {
        setSpriteFrame(
            SpriteFrame::create(texture, Rect(Vec2{}, texture->getContentSizeInPixels())));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    const float scale = contentScale();
    // The texture comes from the frame about to be replaced. The zero offset centres the
    // rectangle: 40 × 30 inside an untrimmed 60 × 50 puts the quad's corner at (10, 10).
    setSpriteFrame(SpriteFrame::create(getTexture(), Rect(rect.origin * scale, rect.size * scale),
                                       rotated, Vec2{}, untrimmedSize * scale));
}

void Sprite::setGLProgramState(GLProgramState* state) {
    programState_ = state ? state : GLProgramState::getDefaultSpriteState();
}

Quad Sprite::getLocalQuad() const {
    Quad q;
    const Color3B& c = getDisplayedColor();
    const Color4B colour(c, getDisplayedOpacity());
    q.bl.color = q.br.color = q.tl.color = q.tr.color = colour;
    // Without a frame the quad fills the content size, and this path returns before the flips are
    // applied.
    if (!frame_) {
        const Size& size = getContentSize();
        q.bl.position = {0, 0};
        q.br.position = {size.width, 0};
        q.tl.position = {0, size.height};
        q.tr.position = {size.width, size.height};
        q.bl.texCoord = {0, 1};
        q.br.texCoord = {1, 1};
        q.tl.texCoord = {0, 0};
        q.tr.texCoord = {1, 0};
        return q;
    }

    // Where the trimmed picture sits inside the untrimmed frame (design units, y up).
    const Size& untrimmed = frame_->getOriginalSize();
    const Size& trimmed = frame_->getRect().size;
    const Vec2& offset = frame_->getOffset();
    // Half the trimmed-off space centres the picture and the offset then shifts it. For 60 × 40
    // trimmed out of 100 × 80 with offset (5, -3), the corner is (25, 17); flipped in x it moves
    // to 100 - 25 - 60 = 15.
    float x0 = (untrimmed.width - trimmed.width) * 0.5f + offset.x;
    float y0 = (untrimmed.height - trimmed.height) * 0.5f + offset.y;
    if (flippedX_) {
        x0 = untrimmed.width - x0 - trimmed.width;
    }
    if (flippedY_) {
        y0 = untrimmed.height - y0 - trimmed.height;
    }
    q.bl.position = {x0, y0};
    q.br.position = {x0 + trimmed.width, y0};
    q.tl.position = {x0, y0 + trimmed.height};
    q.tr.position = {x0 + trimmed.width, y0 + trimmed.height};

    // Texture coordinates from the pixel rectangle (v = 0 at the texture's top row).
    const Texture2D* texture = frame_->getTexture();
    const float texW = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    const float texH = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    const Rect& r = frame_->getRectInPixels();
    if (!texture) {
        q.bl.texCoord = {0, 1};
        q.br.texCoord = {1, 1};
        q.tl.texCoord = {0, 0};
        q.tr.texCoord = {1, 0};
    } else if (!frame_->isRotated()) {
        const float left = r.origin.x / texW;
        const float right = (r.origin.x + r.size.width) / texW;
        const float top = r.origin.y / texH;
        const float bottom = (r.origin.y + r.size.height) / texH;
        q.bl.texCoord = {left, bottom};
        q.br.texCoord = {right, bottom};
        q.tl.texCoord = {left, top};
        q.tr.texCoord = {right, top};
    } else {
        // Stored turned 90° clockwise in an h × w region: the picture's left edge runs
        // along the region's top, its bottom edge along the region's left.
        const float left = r.origin.x / texW;
        // Height is used across and width down because the rectangle keeps its size before
        // rotation. A 30 × 50 picture at (10, 20) in a 100 × 100 texture spans u 0.1 to 0.6 and v
        // 0.2 to 0.5.
        const float right = (r.origin.x + r.size.height) / texW;
        const float top = r.origin.y / texH;
        const float bottom = (r.origin.y + r.size.width) / texH;
        q.bl.texCoord = {left, top};
        q.br.texCoord = {left, bottom};
        q.tl.texCoord = {right, top};
        q.tr.texCoord = {right, bottom};
    }
    // Swapping coordinates between corners, after they are assigned, mirrors rotated and unrotated
    // frames alike; the positions were already mirrored above.
    if (flippedX_) {
        std::swap(q.bl.texCoord, q.br.texCoord);
        std::swap(q.tl.texCoord, q.tr.texCoord);
    }
    if (flippedY_) {
        std::swap(q.bl.texCoord, q.tl.texCoord);
        std::swap(q.br.texCoord, q.tr.texCoord);
    }
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) {
    // A sprite without a frame but with a content size goes on and is submitted with a null
    // texture.
    if (!frame_ && getContentSize() == Size::ZERO) {
        return;  // an empty sprite
    }
    // The standard stage multiplies by the vertex colour: fully transparent under a blend
    // weighted by the source's alpha, the quad leaves every pixel as it was. (Other stages
    // may ignore the vertex colour, so their quads are drawn whatever the opacity.)
    if (getDisplayedOpacity() == 0 && blend_.src == GL_SRC_ALPHA &&
        programState_.get() == GLProgramState::getDefaultSpriteState()) {
        return;
    }
    Quad q = getLocalQuad();
    for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        // Culling needs world-space bounds, so the corners are transformed before the visibility
        // test.
        v->position = nodeToWorld.applyTo(v->position);
    }
    if (!renderer.isVisible(q.getBounds())) {
        return;
    }
    renderer.drawQuad(q, getTexture(), programState_.get(), blend_);
}

}  // namespace engine
