#pragma once

#include "engine/actions/ActionRepeat.h"

namespace engine {

/// Plays its inner action a fixed number of times in a row; it lasts times × the inner one.
///
/// Each round restarts the inner action on the target (so a repeated move-by moves on from
/// where the last round ended). A round that ends inside a step hands the rest of the step to
/// the next round, as a sequence does.
class Repeat : public ActionRepeat {
public:
    /// Null for a null action. 0 times gives a 0-s action that never starts the inner one.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Repeat* clone() const override;
    /// The reversed inner action, as many times; null when it has no reverse.
    Repeat* reverse() const override;

    unsigned getTimes() const { return times_; }

protected:
    Repeat() = default;
    friend class Create;
    bool initWithAction(FiniteTimeAction* action, unsigned times);

private:
    unsigned times_ = 0;
    unsigned round_ = 0;  // the round playing or next to start
};

}  // namespace engine
