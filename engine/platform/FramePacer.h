#pragma once

#include <chrono>
#include <optional>

namespace engine {

/// Keeps a frame loop to its interval whether or not the swap waits for the display.
///
/// Some drivers accept vsync and then return from the swap at once; a loop that trusted
/// them would spin at hundreds of frames a second. The pacer keeps a schedule of frame
/// starts one interval apart and says how long to wait before the next one. Where the swap
/// does wait for a display of the same rate, frames come due on their own and nothing is
/// added. A frame that ran late moves the schedule rather than being caught up with a burst.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(float interval = 1.0f / 60.0f) { setInterval(interval); }

    /// Seconds between frame starts (positive; other values are ignored).
    void setInterval(float seconds);
    /// How long to wait, from `now`, before starting the next frame (zero when it is due or
    /// late); the frame is then taken to start at the end of that wait.
    Clock::duration waitBeforeFrame(Clock::time_point now);
    /// Forgets the schedule (after a pause): the next frame starts at once, and a new one.
    void reset() { next_.reset(); }

private:
    Clock::duration interval_{};
    std::optional<Clock::time_point> next_;
};

}  // namespace engine
