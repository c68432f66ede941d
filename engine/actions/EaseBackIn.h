#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Back easing in: pulls back a little (about 10 %) before it sets off.
class EaseBackIn : public ActionEase {
public:
    /// Null for a null action.
    static EaseBackIn* create(ActionInterval* action);
    /// The curve itself, overshoot 1.70158; exactly 0 at t <= 0 and 1 at t >= 1.
    static float ease(float t);

    EaseBackIn* clone() const override;
    /// EaseBackOut of the reversed inner action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseBackIn() = default;
    friend class Create;
    float easeTime(float t) const override { return ease(t); }
};

}  // namespace engine
