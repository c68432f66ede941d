#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Plays an interval action with its time bent by a curve: the base of the easings.
///
/// The eased action lasts as long as the inner one; at 0 and 1 every curve is exactly 0 and
/// 1, so the inner action starts and ends on its own values, while a curve in between may
/// leave [0, 1] (the back easings overshoot).
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    /// The curve: progress in, eased progress out.
    virtual float easeTime(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
