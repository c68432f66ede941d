#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (!isStopped()) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (isStopped()) {
        return;
    }
    // The inner action's effect may stop this action and drop the last hold on it.
    RefPtr<ActionEase> hold(this);
    inner_->update(easeTime(t));
}

}  // namespace engine
