#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    return true;
}

bool ActionInterval::hasReached(double time, double end) {
    // One microsecond plus one part in a million of the end: far below a frame, far above
    // what float durations and frame times lose when they are added up.
    return time >= end - (1e-6 + 1e-6 * std::fabs(end));
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
    stopped_ = false;
}

void ActionInterval::stop() {
    stopped_ = true;
    FiniteTimeAction::stop();
}

void ActionInterval::step(float dt) {
    if (done_) {
        return;
    }
    if (std::isfinite(dt) && dt > 0.0f) {
        elapsed_ += dt;
    }
    const double duration = getDuration();
    if (duration <= 0.0 || hasReached(elapsed_, duration)) {
        done_ = true;
        update(1.0f);
        return;
    }
    update(static_cast<float>(std::clamp(elapsed_ / duration, 0.0, 1.0)));
}

}  // namespace engine
