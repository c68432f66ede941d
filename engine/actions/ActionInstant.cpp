#include "engine/actions/ActionInstant.h"

#include "engine/base/RefPtr.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    executed_ = false;
}

void ActionInstant::step(float dt) {
    if (done_) {
        return;
    }
    done_ = true;
    update(1.0f);
}

void ActionInstant::update(float t) {
    if (executed_) {
        return;
    }
    executed_ = true;
    // The effect may stop and drop whatever holds this action (a removal with cleanup stops
    // the target's actions); the hold keeps this action alive until the effect returns.
    RefPtr<ActionInstant> hold(this);
    execute();
}

}  // namespace engine
