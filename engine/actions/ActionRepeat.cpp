/*
 * Drives an inner action through its rounds by passing it the fraction reached. The roundStarted_
 * flag pairs each inner start with one stop, whether the round ends or the repeat is stopped or
 * restarted.
 */
#include "engine/actions/ActionRepeat.h"

namespace engine {

bool ActionRepeat::initWithAction(FiniteTimeAction* action, float duration) {
    inner_ = action;
    return ActionInterval::initWithDuration(duration);
}

void ActionRepeat::startWithTarget(Node* target) {
    if (roundStarted_) {
        roundStarted_ = false;
        inner_->stop();
    }
    ActionInterval::startWithTarget(target);
}

void ActionRepeat::stop() {
    if (roundStarted_) {
        roundStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

ActionRepeat::Round ActionRepeat::playRound(double local, bool ends) {
    if (!roundStarted_) {
        roundStarted_ = true;
        inner_->startWithTarget(getTarget());
    }
    if (!ends) {
        const double roundDuration = inner_->getDuration();
        // A round of 0.5 s at local 0.2 gets update(0.4).
        if (roundDuration > 0.0) {
            inner_->update(static_cast<float>(local / roundDuration));
        }
        return Round::PLAYING;
    }
    inner_->update(1.0f);
    // This repeat's stop has already stopped the inner action.
    if (isStopped()) {
        return Round::STOPPED;
    }
    roundStarted_ = false;
    inner_->stop();
    return Round::ENDED;
}

}  // namespace engine
