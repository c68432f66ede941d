/*
 * Turns along the shorter arc towards a fixed angle and lands on that angle as it was given.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    return Create::object<RotateTo>(&RotateTo::initWithDuration, duration, angle);
}

float RotateTo::valueAt(float t) const {
    const float end = getAmount();
    if (t == 1.0f) {
        // The sum below can end a full turn away: from 370 to 0 the turn is -10, which leads to
        // 360, so the end is returned directly.
        return end;
    }
    const float start = getStart();
    // remainder() folds the difference into [-180, 180]: the shorter way round.
    const auto turn = static_cast<float>(
        std::remainder(static_cast<double>(end) - static_cast<double>(start), 360.0));
    return start + turn * t;
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(getDuration(), getAmount());
}

RotateTo* RotateTo::reverse() const {
    return nullptr;
}

}  // namespace engine
