#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

/// An action of no duration: its effect happens on its first step, which also ends it.
///
/// Subclasses put the effect in `execute()`; `update` runs it at most once per start, so a
/// composite that completes its parts more than once cannot fire it twice. (A subclass that
/// overrides `update` itself takes over that guard.) Inside a sequence an instant runs in the
/// same step as the part before it ends.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    /// Runs the effect, once per start (t is ignored: an instant is either done or not yet).
    void update(float t) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    ActionInstant() = default;
    /// The effect. The target may be null when the action was never started on a node.
    virtual void execute() {}

private:
    bool done_ = false;
    bool executed_ = false;
};

}  // namespace engine
