#include "engine/actions/Animation.h"

#include <cmath>

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        if (frame) {
            animation->frames_.emplace_back(frame);
        }
    }
    // A negative or broken delay would give a negative duration; such a run takes no time.
    animation->delayPerUnit_ = std::isfinite(delayPerUnit) && delayPerUnit > 0 ? delayPerUnit : 0;
    animation->loops_ = loops < 1 ? 1 : loops;
    animation->autorelease();
    return animation;
}

float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

Animation* Animation::clone() const {
    auto* copy = new Animation();
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    copy->autorelease();
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    copy->frames_.assign(frames_.rbegin(), frames_.rend());
    return copy;
}

}  // namespace engine
