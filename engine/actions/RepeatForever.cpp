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
    inner_ = action;
    return ActionInterval::initWithDuration(0.0f);
}

void RepeatForever::startWithTarget(Node* target) {
    if (roundStarted_) {
        inner_->stop();
    }
    ActionInterval::startWithTarget(target);
    roundStart_ = 0.0;
    roundStarted_ = false;
}

void RepeatForever::stop() {
    if (roundStarted_) {
        roundStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (isStopped()) {
        return;
    }
    // The inner action's effect may stop this repeat and drop the last hold on it.
    RefPtr<RepeatForever> hold(this);
    const double elapsed = getElapsedPrecise() + (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    setElapsed(elapsed);
    const double roundDuration = inner_->getDuration();
    if (roundDuration < MIN_ROUND) {
        inner_->startWithTarget(getTarget());
        inner_->update(1.0f);
        if (!isStopped()) {
            inner_->stop();
            roundStart_ = elapsed;
        }
        return;
    }
    for (int rounds = 0;; ++rounds) {
        if (!roundStarted_) {
            roundStarted_ = true;
            inner_->startWithTarget(getTarget());
        }
        const double local = elapsed - roundStart_;
        if (!hasReached(local, roundDuration)) {
            inner_->update(static_cast<float>(local / roundDuration));
            return;
        }
        inner_->update(1.0f);
        if (isStopped()) {
            return;
        }
        roundStarted_ = false;
        inner_->stop();
        roundStart_ += roundDuration;
        if (rounds + 1 >= MAX_ROUNDS_PER_STEP) {
            roundStart_ = elapsed;
        }
    }
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

}  // namespace engine
