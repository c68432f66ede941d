/*
 * Moves a node by an offset and, by comparing the node's position with the one it wrote last,
 * shifts its own start point by whatever else moved the node in between.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return Create::object<MoveBy>(&MoveBy::initWithDuration, duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    PropertyTween::startWithTarget(target);
    if (target) {
        // Without this the first update would take the distance from an old or zero position for
        // an outside move.
        previous_ = getStart();
    }
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) {
        return;
    }
    const Vec2 current = target->getPosition();
    // Whatever moved the node since our last update (another move, a direct set) is kept.
    Vec2 start = getStart();
    // With start 0 and delta 100, t = 0.5 writes 50. If something then shifts the node to 60,
    // start becomes 10 and t = 0.6 writes 70.
    start.x += current.x - previous_.x;
    start.y += current.y - previous_.y;
    setStart(start);
    previous_ = valueAt(t);
    target->setPosition(previous_);
}

Vec2 MoveBy::valueAt(float t) const {
    const Vec2& start = getStart();
    const Vec2& delta = getAmount();
    return {start.x + delta.x * t, start.y + delta.y * t};
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(getDuration(), getAmount());
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(getDuration(), Vec2{-getAmount().x, -getAmount().y});
}

}  // namespace engine
