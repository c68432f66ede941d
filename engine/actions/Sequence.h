#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Plays its parts one after another on its target; it lasts as long as their sum.
///
/// Each part starts (and takes its start values) when the one before it ends. When a part
/// ends inside a step, the parts after it that fit into the rest of that step play in the
/// same step: instants and 0-s parts run at once, and the time left goes on into the next
/// timed part. So Sequence(DelayTime 0.1, CallFunc) calls on the 6th step at 1/60 s.
///
/// Under an easing that runs time backwards or past the end (back easings), the sequence
/// still only moves forwards: the running part sees the eased time, the last timed part the
/// overshoot, parts already ended stay ended, and the instants after the last timed part run
/// at the real end.
class Sequence : public ActionInterval {
public:
    /// Null parts are skipped; no parts at all make a 0-s action that does nothing.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    /// Stops the part that is playing; the parts after it never start.
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    /// The parts reversed, in reverse order; null when a part has no reverse.
    Sequence* reverse() const override;

    std::size_t getActionCount() const { return actions_.size(); }
    FiniteTimeAction* getActionAt(std::size_t index) const;

protected:
    Sequence() = default;
    friend class Create;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t lastTimed_ = SIZE_MAX;  // the last part with a duration, if any
    std::size_t current_ = 0;           // the part playing or next to start
    double currentStart_ = 0.0;         // where it begins on the sequence's timeline, seconds
    bool currentStarted_ = false;       // whether it has had its startWithTarget
};

}  // namespace engine
