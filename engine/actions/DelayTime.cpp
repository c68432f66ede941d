/*
 * Builds waits defined by their duration alone, so clone and reverse both make a new action of the
 * same length.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return Create::object<DelayTime>(&DelayTime::initWithDuration, duration);
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(getDuration());
}

}  // namespace engine
