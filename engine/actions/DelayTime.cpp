#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(getDuration());
}

}  // namespace engine
