/*
 * Eases an interval action along a cubic that dips below 0 before it rises to 1, and reverses into
 * the matching out curve.
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/actions/EaseBackOut.h"
#include "engine/base/Create.h"

namespace engine {

namespace {

constexpr double OVERSHOOT = 1.70158;

}  // namespace

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    return Create::object<EaseBackIn>(&EaseBackIn::initWithAction, action);
}

float EaseBackIn::ease(float t) {
    // The ends are pinned: in float the polynomial misses 1 by a rounding error.
    if (!(t > 0.0f)) {
        // The negated test sends a NaN here too.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const double x = t;
    // At t = 0.5 this is 0.25 × (1.35079 − 1.70158), about −0.088.
    return static_cast<float>(x * x * ((OVERSHOOT + 1.0) * x - OVERSHOOT));
}

EaseBackIn* EaseBackIn::clone() const {
    return EaseBackIn::create(getInnerAction()->clone());
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = getInnerAction()->reverse();
    return back ? EaseBackOut::create(back) : nullptr;
}

}  // namespace engine
