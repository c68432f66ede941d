#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

/// An action that plays over its duration: each step advances the elapsed time and calls
/// `update` with the fraction reached.
///
/// Timing is exact on a fixed clock. The first step already counts (nothing is skipped),
/// elapsed time adds up in double precision, and an end that the sum misses only by float
/// rounding of the duration or the frame time counts as reached. So a 0.2 s action stepped
/// at 1/60 s gets `update(1)` on its 12th step and is done after it; a 0-s action gets
/// `update(1)` on its first step.
///
/// Subclasses implement `update(t)`. Stepping passes t in [0, 1] and ends with exactly 1;
/// easings may pass values outside it (back easings overshoot), and subclasses extrapolate
/// then. Composites take only exactly 1 as their end, never an overshoot.
class ActionInterval : public FiniteTimeAction {
public:
    /// Seconds since the action started, as stepped (composites drive their parts through
    /// `update`, which leaves a part's elapsed time alone).
    float getElapsed() const { return static_cast<float>(elapsed_); }

    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    /// Whether `time` has reached `end` (both in seconds), forgiving the rounding of float
    /// durations and frame times. Every timeline boundary of the actions is tested with it.
    static bool hasReached(double time, double end);

    /// True between `stop()` and the next `startWithTarget`: composites check it after each
    /// part they drive, since a part's effect (a call, a removal) may stop them.
    bool isStopped() const { return stopped_; }
    /// For actions that keep their own clock (the endless repeat).
    void setElapsed(double elapsed) { elapsed_ = elapsed; }
    double getElapsedPrecise() const { return elapsed_; }

private:
    double elapsed_ = 0.0;
    bool done_ = false;
    bool stopped_ = false;
};

}  // namespace engine
