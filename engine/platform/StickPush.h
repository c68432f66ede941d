#pragma once

#include <optional>

#include "engine/events/EventKeyboard.h"

namespace engine {

/// Turns a game controller's analogue stick into d-pad presses: one press per clear push.
///
/// A push counts once the stick leaves the dead zone far enough (PUSH of its full throw) and
/// goes the way of its larger axis; it is over, with its release, only once the stick is
/// back near the middle (under RELEASE), so a stick held out, wobbling or swept round the
/// rim makes no second press. Axis values are SDL's: -32768 to 32767, y growing downwards.
class StickPush {
public:
    static constexpr float PUSH = 0.6f;
    static constexpr float RELEASE = 0.3f;

    /// What one axis report changed: the d-pad key pressed or released.
    struct Change {
        EventKeyboard::KeyCode key = EventKeyboard::KeyCode::KEY_NONE;
        bool pressed = false;
    };

    /// A new position of the horizontal (x) or vertical (y) axis; the change it makes, if any.
    std::optional<Change> moveX(int value);
    std::optional<Change> moveY(int value);
    /// Lets go (the controller went away): the release of a push in progress, if any.
    std::optional<Change> reset();

    /// The d-pad key held by the push in progress, KEY_NONE between pushes.
    EventKeyboard::KeyCode getHeldKey() const { return held_; }

private:
    std::optional<Change> update();

    float x_ = 0.0f;  // -1 … 1, right positive
    float y_ = 0.0f;  // -1 … 1, down positive
    EventKeyboard::KeyCode held_ = EventKeyboard::KeyCode::KEY_NONE;
};

}  // namespace engine
