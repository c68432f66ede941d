#include "engine/actions/Repeat.h"

#include "engine/base/Create.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    return Create::object<Repeat>(&Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    times_ = times;
    return ActionRepeat::initWithAction(
        action, static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
    ActionRepeat::startWithTarget(target);
    round_ = 0;
}

void Repeat::update(float t) {
    if (isStopped()) {
        return;
    }
    // The inner action's effect may stop this repeat and drop the last hold on it.
    RefPtr<Repeat> hold(this);
    // Exactly 1 is the end; more is an easing overshooting, which ends nothing by itself.
    const bool atEnd = t == 1.0f;
    const double time =
        atEnd ? static_cast<double>(getDuration()) : static_cast<double>(t) * getDuration();
    const double roundDuration = getInnerAction()->getDuration();
    while (round_ < times_) {
        const double roundStart = roundDuration * round_;
        const bool last = round_ + 1 == times_;
        // As in a sequence: the last round ends with the repeat, so overshoots reach it.
        const bool ends = atEnd || (hasReached(time, roundStart + roundDuration) &&
                                    (!last || roundDuration <= 0.0));
        if (playRound(time - roundStart, ends) != Round::ENDED) {
            return;
        }
        ++round_;
    }
}

Repeat* Repeat::clone() const {
    return Repeat::create(getInnerAction()->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = getInnerAction()->reverse();
    return back ? Repeat::create(back, times_) : nullptr;
}

}  // namespace engine
