/*
 * Blends the x and y scales separately, in straight lines from those at the start to the given
 * ones.
 */
#include "engine/actions/ScaleTo.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return Create::object<ScaleTo>(&ScaleTo::initWithDuration, duration, Vec2{scaleX, scaleY});
}

Vec2 ScaleTo::valueAt(float t) const {
    const Vec2& start = getStart();
    const Vec2& end = getAmount();
    // At t = 1 this is exactly the end, and beyond it the line goes on for an overshooting easing:
    // from 1 to 2, t = 1.1 gives about 2.1.
    return {std::lerp(start.x, end.x, t), std::lerp(start.y, end.y, t)};
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(getDuration(), getAmount().x, getAmount().y);
}

ScaleTo* ScaleTo::reverse() const {
    return nullptr;
}

}  // namespace engine
