/*
 * Scales a node by factors applied to its scale at the start, so a copy or a reverse needs only
 * the factors and the duration.
 */
#include "engine/actions/ScaleBy.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return Create::object<ScaleBy>(&ScaleBy::initWithDuration, duration, Vec2{factorX, factorY});
}

Vec2 ScaleBy::valueAt(float t) const {
    const Vec2& start = getStart();
    const Vec2& factor = getAmount();
    // The scale changes in a straight line: from 2 by a factor of 3 the end is 6, and t = 0.5
    // gives 4.
    return {std::lerp(start.x, start.x * factor.x, t), std::lerp(start.y, start.y * factor.y, t)};
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(getDuration(), getAmount().x, getAmount().y);
}

ScaleBy* ScaleBy::reverse() const {
    const Vec2& factor = getAmount();
    if (factor.x == 0.0f || factor.y == 0.0f) {
        // A zero on one axis is enough, since its inverse would be a division by zero.
        return nullptr;
    }
    return ScaleBy::create(getDuration(), 1.0f / factor.x, 1.0f / factor.y);
}

}  // namespace engine
