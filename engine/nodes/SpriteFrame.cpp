/*
 * Creates sprite frames from pixel measurements and stores each measurement twice, in pixels and
 * in design units. Both create overloads lead to initWithTexture, which does the conversion once;
 * clone copies the results instead of converting again.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels) {
    return create(texture, rectInPixels, false, Vec2{}, rectInPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    return Create::object<SpriteFrame>(&SpriteFrame::initWithTexture, texture, rectInPixels,
                                       rotated, offsetInPixels, originalSizeInPixels);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                  const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    originalSizeInPixels_ = originalSizeInPixels;
    float scale = Director::getInstance()->getContentScaleFactor();
    // Written as a negated comparison so that NaN also falls back to 1 and the divisions below
    // stay defined. With a scale of 2, a 100-pixel width is stored as 50 design units.
    if (!(scale > 0.0f)) {
        scale = 1.0f;
    }
    rect_ = {rectInPixels.origin / scale, rectInPixels.size / scale};
    offset_ = offsetInPixels / scale;
    originalSize_ = originalSizeInPixels / scale;
    return true;
}

// Sprite::setTexture relies on this to change a texture without altering a shared frame. Any field
// added to the class has to be copied here as well.
SpriteFrame* SpriteFrame::clone() const {
    // A plain copy, not a re-creation: the design-unit sizes stay those of the original even
    // if the content scale changed since.
    return Create::object<SpriteFrame>([this](SpriteFrame* copy) {
        copy->texture_ = texture_;
        copy->rectInPixels_ = rectInPixels_;
        copy->rotated_ = rotated_;
        copy->offsetInPixels_ = offsetInPixels_;
        copy->originalSizeInPixels_ = originalSizeInPixels_;
        copy->rect_ = rect_;
        copy->offset_ = offset_;
        copy->originalSize_ = originalSize_;
        return true;
    });
}

}  // namespace engine
