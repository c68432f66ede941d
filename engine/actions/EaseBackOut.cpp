/*
 * Bends the progress of an inner action along a cubic curve that runs past 1 and comes back, and
 * hands over to EaseBackIn for the reversed action.
 */
#include "engine/actions/EaseBackOut.h"

#include "engine/actions/EaseBackIn.h"
#include "engine/base/Create.h"

namespace engine {

namespace {

constexpr double OVERSHOOT = 1.70158;

}  // namespace

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    return Create::object<EaseBackOut>(&EaseBackOut::initWithAction, action);
}

float EaseBackOut::ease(float t) {
    // The ends are pinned: in float the polynomial misses 1 by a rounding error.
    if (!(t > 0.0f)) {
        // A NaN fails the test above, so it ends up here as 0 too.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const double x = t;
    const double u = x - 1.0;
    // Here u runs from -1 to 0. At t = 0.5 this is 0.25 * (2.70158 * -0.5 + 1.70158) + 1, about
    // 1.088, so the end is already passed halfway.
    return static_cast<float>(u * u * ((OVERSHOOT + 1.0) * u + OVERSHOOT) + 1.0);
}

EaseBackOut* EaseBackOut::clone() const {
    return EaseBackOut::create(getInnerAction()->clone());
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = getInnerAction()->reverse();
    return back ? EaseBackIn::create(back) : nullptr;
}

}  // namespace engine
