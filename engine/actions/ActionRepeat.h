#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Base of the two repeats: an inner action played round after round, each round restarted
/// on the target (so a repeated move-by moves on from where the last round ended).
///
/// `playRound` is the one step of a round both share; the repeats decide when a round ends
/// (`Repeat` on its timeline of so many rounds, `RepeatForever` on its own clock).
class ActionRepeat : public ActionInterval {
public:
    /// Stops a round still playing from an earlier run, then starts from the first round.
    void startWithTarget(Node* target) override;
    /// Stops the round that is playing.
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

protected:
    ActionRepeat() = default;
    bool initWithAction(FiniteTimeAction* action, float duration);

    enum class Round {
        PLAYING,  // the round goes on
        ENDED,    // the round played its end and was stopped; the next one may start
        STOPPED,  // the round's end stopped this repeat: nothing more may be done
    };
    /// Plays the current round at `local` seconds into it, starting it first if it has not
    /// started. A round that `ends` gets its end (`update(1)`) and is stopped.
    Round playRound(double local, bool ends);

private:
    RefPtr<FiniteTimeAction> inner_;
    bool roundStarted_ = false;  // whether the inner action has been started for this round
};

}  // namespace engine
