#include "engine/actions/MoveTo.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return Create::object<MoveTo>(&MoveTo::initWithDuration, duration, position);
}

Vec2 MoveTo::valueAt(float t) const {
    const Vec2& start = getStart();
    const Vec2& end = getAmount();
    // std::lerp gives the end point exactly at t = 1 and extrapolates for overshoots.
    return {std::lerp(start.x, end.x, t), std::lerp(start.y, end.y, t)};
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(getDuration(), getAmount());
}

MoveTo* MoveTo::reverse() const {
    return nullptr;
}

}  // namespace engine
