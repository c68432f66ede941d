/*
 * Filters a duration before storing it, so that getDuration() is finite and at least 0.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <cmath>

namespace engine {

void FiniteTimeAction::setDuration(float duration) {
    duration_ = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
}

}  // namespace engine
