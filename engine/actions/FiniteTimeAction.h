#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// An action with a known length in seconds: everything except the endless repeat.
///
/// Sequences, spawns and repeats lay their parts out on a timeline from these durations,
/// so a duration never changes while the action runs.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

    FiniteTimeAction* clone() const override = 0;
    /// The action that plays this one backwards, or null when there is none.
    FiniteTimeAction* reverse() const override = 0;

protected:
    FiniteTimeAction() = default;
    /// Negative and non-finite durations become 0: such an action ends on its first step.
    void setDuration(float duration);

private:
    float duration_ = 0.0f;
};

}  // namespace engine
