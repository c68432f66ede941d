#include "engine/actions/ScaleBy.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return Create::object<ScaleBy>(&ScaleBy::initWithDuration, duration, factorX, factorY);
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    ActionInterval::initWithDuration(duration);
    factorX_ = factorX;
    factorY_ = factorY;
    return true;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleBy::update(float t) {
    if (Node* target = getTarget()) {
        target->setScaleX(std::lerp(startX_, startX_ * factorX_, t));
        target->setScaleY(std::lerp(startY_, startY_ * factorY_, t));
    }
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(getDuration(), factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0.0f || factorY_ == 0.0f) {
        return nullptr;
    }
    return ScaleBy::create(getDuration(), 1.0f / factorX_, 1.0f / factorY_);
}

}  // namespace engine
