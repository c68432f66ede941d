#include "engine/actions/RotateBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return Create::object<RotateBy>(&RotateBy::initWithDuration, duration, deltaAngle);
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    ActionInterval::initWithDuration(duration);
    delta_ = deltaAngle;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        start_ = target->getRotation();
    }
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(start_ + delta_ * t);
    }
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(getDuration(), delta_);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(getDuration(), -delta_);
}

}  // namespace engine
