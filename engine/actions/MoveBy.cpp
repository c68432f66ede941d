#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return Create::object<MoveBy>(&MoveBy::initWithDuration, duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        start_ = target->getPosition();
        previous_ = start_;
    }
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    const Vec2 current = target->getPosition();
    // Whatever moved the node since our last update (another move, a direct set) is kept.
    start_.x += current.x - previous_.x;
    start_.y += current.y - previous_.y;
    const Vec2 next{start_.x + delta_.x * t, start_.y + delta_.y * t};
    target->setPosition(next);
    previous_ = next;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(getDuration(), delta_);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(getDuration(), Vec2{-delta_.x, -delta_.y});
}

}  // namespace engine
