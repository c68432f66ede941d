/*
 * Wraps an inner action and forwards start, progress and stop to it, but on the node given at
 * creation. Both have the same duration, so progress passes through unscaled.
 */
#include "engine/actions/TargetedAction.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        return nullptr;
    }
    return Create::object<TargetedAction>(&TargetedAction::initWithTarget, target, action);
}

TargetedAction::~TargetedAction() = default;

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    // Reads the action's duration without a null check; `create` has already turned null arguments
    // away.
    forcedTarget_ = target;
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerRunning_ = true;
    inner_->startWithTarget(forcedTarget_.get());
}

void TargetedAction::stop() {
    if (innerRunning_) {
        // Cleared first, so a repeated or nested `stop` does not reach the inner action twice.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    if (isStopped() || !innerRunning_) {
        return;
    }
    // The inner action's effect may stop this action and drop the last hold on it.
    RefPtr<TargetedAction> hold(this);
    inner_->update(t);
}

TargetedAction* TargetedAction::clone() const {
    // The copy acts on the same node but has its own clone of the inner action.
    return TargetedAction::create(forcedTarget_.get(), inner_->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? TargetedAction::create(forcedTarget_.get(), back) : nullptr;
}

}  // namespace engine
