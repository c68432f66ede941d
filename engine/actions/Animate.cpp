#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        return nullptr;
    }
    return Create::object<Animate>(&Animate::initWithAnimation, animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    ActionInterval::initWithDuration(animation->getDuration());
    animation_ = animation;
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    currentFrame_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) {
        return;
    }
    const auto count = static_cast<double>(frames.size());
    const auto loops = static_cast<double>(animation_->getLoops());
    // Position in frames over all loops; an easing may push t outside 0…1.
    // The small allowance puts a frame boundary that float time only just misses (a 0.1 s
    // frame reached after six 1/60 s steps) on the frame the clock has really reached.
    const double position = std::clamp(static_cast<double>(t), 0.0, 1.0) * count * loops;
    int index = static_cast<int>(std::fmod(std::floor(position + 1e-5), count));
    if (t >= 1.0f) {
        index = static_cast<int>(frames.size()) - 1;
    }
    if (index != currentFrame_) {
        currentFrame_ = index;
        sprite_->setSpriteFrame(frames[static_cast<size_t>(index)].get());
    }
}

void Animate::stop() {
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_) {
        sprite_->setSpriteFrame(originalFrame_.get());
    }
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return Animate::create(animation_->clone());
}

Animate* Animate::reverse() const {
    return Animate::create(animation_->reversed());
}

}  // namespace engine
