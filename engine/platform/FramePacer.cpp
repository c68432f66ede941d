#include "engine/platform/FramePacer.h"

namespace engine {

void FramePacer::setInterval(float seconds) {
    if (seconds > 0.0f) {
        interval_ = std::chrono::round<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(seconds)));
    }
}

FramePacer::Clock::duration FramePacer::waitBeforeFrame(Clock::time_point now) {
    if (!next_) {
        next_ = now + interval_;
        return Clock::duration::zero();
    }
    if (now >= *next_) {
        // Due, or late: a whole interval late starts a new schedule from now instead of
        // rushing the frames it missed.
        next_ = now - *next_ >= interval_ ? now + interval_ : *next_ + interval_;
        return Clock::duration::zero();
    }
    const Clock::duration wait = *next_ - now;
    *next_ += interval_;
    return wait;
}

}  // namespace engine
