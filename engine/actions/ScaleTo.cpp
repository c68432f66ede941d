#include "engine/actions/ScaleTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return Create::object<ScaleTo>(&ScaleTo::initWithDuration, duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setScaleX(std::lerp(startX_, endX_, t));
        target->setScaleY(std::lerp(startY_, endY_, t));
    }
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(getDuration(), endX_, endY_);
}

ScaleTo* ScaleTo::reverse() const {
    return nullptr;
}

}  // namespace engine
