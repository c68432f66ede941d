#include "engine/actions/MoveTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return Create::object<MoveTo>(&MoveTo::initWithDuration, duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    end_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        start_ = target->getPosition();
    }
}

void MoveTo::update(float t) {
    if (Node* target = getTarget()) {
        // std::lerp gives the end point exactly at t = 1 and extrapolates for overshoots.
        target->setPosition(Vec2{std::lerp(start_.x, end_.x, t), std::lerp(start_.y, end_.y, t)});
    }
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(getDuration(), end_);
}

MoveTo* MoveTo::reverse() const {
    return nullptr;
}

}  // namespace engine
