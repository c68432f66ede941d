/*
 * Adds a growing share of a fixed angle to the rotation read at the start, without folding the sum
 * into one turn.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Create.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return Create::object<RotateBy>(&RotateBy::initWithDuration, duration, deltaAngle);
}

float RotateBy::valueAt(float t) const {
    // From 350 by 20 degrees, t = 0.5 gives 360 and t = 1 gives 370.
    return getStart() + getAmount() * t;
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(getDuration(), getAmount());
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(getDuration(), -getAmount());
}

}  // namespace engine
