#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return Create::object<FadeTo>(&FadeTo::initWithDuration, duration, opacity);
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    end_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        start_ = target->getOpacity();
    }
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    const float value = std::lerp(static_cast<float>(start_), static_cast<float>(end_), t);
    // An overshooting easing (or a NaN from a broken one) must not wrap around the byte.
    const float held = std::isfinite(value) ? std::clamp(value, 0.0f, 255.0f) : end_;
    target->setOpacity(static_cast<std::uint8_t>(std::lround(held)));
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(getDuration(), end_);
}

FadeTo* FadeTo::reverse() const {
    return nullptr;
}

}  // namespace engine
