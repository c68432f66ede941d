#pragma once

#include "engine/actions/ActionRepeat.h"

namespace engine {

/// Plays its inner action over and over until stopped; it is never done.
///
/// It keeps its own clock: a round that ends inside a step hands the rest of the step to the
/// next round, so rounds neither drift nor lose time. An inner action of (almost) no duration
/// plays once per step. Driven by steps only: it has no duration, so it is not a part for
/// sequences, spawns or easings (`update` does nothing).
class RepeatForever : public ActionRepeat {
public:
    /// Null for a null action.
    static RepeatForever* create(FiniteTimeAction* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override {}
    RepeatForever* clone() const override;
    /// The reversed inner action, forever; null when it has no reverse.
    RepeatForever* reverse() const override;

protected:
    RepeatForever() = default;
    friend class Create;
    bool initWithAction(FiniteTimeAction* action);

private:
    double roundStart_ = 0.0;  // where the playing round began on the own clock
};

}  // namespace engine
