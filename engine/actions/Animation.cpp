/*
 * Holds retained frames with a delay and a loop count, and works out the duration from them on
 * request. Null frames and unusable delays are dealt with once, at creation, so clone can copy the
 * fields as they are.
 */
#include "engine/actions/Animation.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    return Create::object<Animation>(&Animation::initWithSpriteFrames, frames, delayPerUnit, loops);
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                     unsigned loops) {
    for (SpriteFrame* frame : frames) {
        if (frame) {
            frames_.emplace_back(frame);
        }
    }
    // A negative or broken delay would give a negative duration; such a run takes no time.
    delayPerUnit_ = std::isfinite(delayPerUnit) && delayPerUnit > 0 ? delayPerUnit : 0;
    loops_ = loops < 1 ? 1 : loops;
    return true;
}

float Animation::getDuration() const {
    // Four frames of 0.1 s played twice last 0.8 s; no frames or a zero delay give 0.
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

Animation* Animation::clone() const {
    return Create::object<Animation>([this](Animation* copy) {
        copy->frames_ = frames_;
        copy->delayPerUnit_ = delayPerUnit_;
        copy->loops_ = loops_;
        copy->restoreOriginalFrame_ = restoreOriginalFrame_;
        return true;
    });
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    // Only the order changes; delay, loops and the restore flag come from clone.
    copy->frames_.assign(frames_.rbegin(), frames_.rend());
    return copy;
}

}  // namespace engine
