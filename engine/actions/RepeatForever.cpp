#include "engine/actions/RepeatForever.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

namespace {

// Rounds shorter than this play once per step, so a tiny duration cannot spin a step.
constexpr double MIN_ROUND = 1e-4;
// More rounds than this in one step (a huge frame time) drop the rest of that step's time.
constexpr int MAX_ROUNDS_PER_STEP = 1000;

}  // namespace

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        return nullptr;
    }
    return Create::object<RepeatForever>(&RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    return ActionRepeat::initWithAction(action, 0.0f);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionRepeat::startWithTarget(target);
    roundStart_ = 0.0;
}

void RepeatForever::step(float dt) {
    if (isStopped()) {
        return;
    }
    // The inner action's effect may stop this repeat and drop the last hold on it.
    RefPtr<RepeatForever> hold(this);
    const double elapsed = getElapsedPrecise() + (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    setElapsed(elapsed);
    FiniteTimeAction* inner = getInnerAction();
    const double roundDuration = inner->getDuration();
    if (roundDuration < MIN_ROUND) {
        // Played whole, outside the rounds: a stop from its own effect leaves it as it is.
        inner->startWithTarget(getTarget());
        inner->update(1.0f);
        if (!isStopped()) {
            inner->stop();
            roundStart_ = elapsed;
        }
        return;
    }
    for (int rounds = 0;; ++rounds) {
        const double local = elapsed - roundStart_;
        if (playRound(local, hasReached(local, roundDuration)) != Round::ENDED) {
            return;
        }
        roundStart_ += roundDuration;
        if (rounds + 1 >= MAX_ROUNDS_PER_STEP) {
            roundStart_ = elapsed;
        }
    }
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(getInnerAction()->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = getInnerAction()->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

}  // namespace engine
