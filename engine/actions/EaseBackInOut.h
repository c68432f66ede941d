#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Back easing in and out: pulls back at the start and overshoots at the end.
class EaseBackInOut : public ActionEase {
public:
    /// Null for a null action.
    static EaseBackInOut* create(ActionInterval* action);
    /// The curve itself, overshoot 1.70158; exactly 0 at t <= 0 and 1 at t >= 1.
    static float ease(float t);

    EaseBackInOut* clone() const override;
    /// EaseBackInOut of the reversed inner action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseBackInOut() = default;
    friend class Create;
    float easeTime(float t) const override { return ease(t); }
};

}  // namespace engine
