#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Back easing out: overshoots its end a little (about 10 %) and settles back.
class EaseBackOut : public ActionEase {
public:
    /// Null for a null action.
    static EaseBackOut* create(ActionInterval* action);
    /// The curve itself, overshoot 1.70158; exactly 0 at t <= 0 and 1 at t >= 1.
    static float ease(float t);

    EaseBackOut* clone() const override;
    /// EaseBackIn of the reversed inner action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseBackOut() = default;
    friend class Create;
    float easeTime(float t) const override { return ease(t); }
};

}  // namespace engine
