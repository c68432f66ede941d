#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    return Create::object<RotateTo>(&RotateTo::initWithDuration, duration, angle);
}

bool RotateTo::initWithDuration(float duration, float angle) {
    ActionInterval::initWithDuration(duration);
    end_ = angle;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        start_ = target->getRotation();
        // remainder() folds the difference into [-180, 180]: the shorter way round.
        turn_ = static_cast<float>(
            std::remainder(static_cast<double>(end_) - static_cast<double>(start_), 360.0));
    }
}

void RotateTo::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    target->setRotation(t == 1.0f ? end_ : start_ + turn_ * t);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(getDuration(), end_);
}

RotateTo* RotateTo::reverse() const {
    return nullptr;
}

}  // namespace engine
