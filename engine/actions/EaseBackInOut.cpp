#include "engine/actions/EaseBackInOut.h"

#include "engine/base/Create.h"

namespace engine {

namespace {

constexpr double OVERSHOOT = 1.70158;

}  // namespace

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    return Create::object<EaseBackInOut>(&EaseBackInOut::initWithAction, action);
}

float EaseBackInOut::ease(float t) {
    // The ends are pinned: in float the polynomial misses 1 by a rounding error.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    const double x = t;
    // Both halves use a larger overshoot, so that each half pulls back as far as the
    // one-sided curves do over the whole range.
    const double s = OVERSHOOT * 1.525;
    const double x2 = x * 2.0;
    if (x2 < 1.0) {
        return static_cast<float>(0.5 * x2 * x2 * ((s + 1.0) * x2 - s));
    }
    const double u = x2 - 2.0;
    return static_cast<float>(0.5 * (u * u * ((s + 1.0) * u + s) + 2.0));
}

EaseBackInOut* EaseBackInOut::clone() const {
    return EaseBackInOut::create(getInnerAction()->clone());
}

ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* back = getInnerAction()->reverse();
    return back ? EaseBackInOut::create(back) : nullptr;
}

}  // namespace engine
