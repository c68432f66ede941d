#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return Create::object<FadeTo>(&FadeTo::initWithDuration, duration, static_cast<float>(opacity));
}

float FadeTo::valueAt(float t) const {
    const float end = getAmount();
    const float value = std::lerp(getStart(), end, t);
    // An overshooting easing (or a NaN from a broken one) must not wrap around the byte.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 255.0f) : end;
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(getDuration(), getEndOpacity());
}

FadeTo* FadeTo::reverse() const {
    return nullptr;
}

}  // namespace engine
