#include "engine/nodes/SpriteFrame.h"

#include "engine/scene/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels) {
    return create(texture, rectInPixels, false, Vec2{}, rectInPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rectInPixels_ = rectInPixels;
    frame->rotated_ = rotated;
    frame->offsetInPixels_ = offsetInPixels;
    frame->originalSizeInPixels_ = originalSizeInPixels;
    float scale = Director::getInstance()->getContentScaleFactor();
    if (!(scale > 0.0f)) {
        scale = 1.0f;
    }
    frame->rect_ = {rectInPixels.origin / scale, rectInPixels.size / scale};
    frame->offset_ = offsetInPixels / scale;
    frame->originalSize_ = originalSizeInPixels / scale;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::clone() const {
    auto* copy = new SpriteFrame();
    copy->texture_ = texture_;
    copy->rectInPixels_ = rectInPixels_;
    copy->rotated_ = rotated_;
    copy->offsetInPixels_ = offsetInPixels_;
    copy->originalSizeInPixels_ = originalSizeInPixels_;
    copy->rect_ = rect_;
    copy->offset_ = offset_;
    copy->originalSize_ = originalSize_;
    copy->autorelease();
    return copy;
}

}  // namespace engine
