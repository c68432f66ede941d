#include "engine/platform/StickPush.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using KeyCode = EventKeyboard::KeyCode;

float normalised(int value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

std::optional<StickPush::Change> StickPush::moveX(int value) {
    x_ = normalised(value);
    return update();
}

std::optional<StickPush::Change> StickPush::moveY(int value) {
    y_ = normalised(value);
    return update();
}

std::optional<StickPush::Change> StickPush::reset() {
    x_ = y_ = 0.0f;
    return update();
}

std::optional<StickPush::Change> StickPush::update() {
    const float ax = std::fabs(x_);
    const float ay = std::fabs(y_);
    if (held_ != KeyCode::KEY_NONE) {
        // Only back near the middle ends a push; the stick's other excursions on the way
        // out or round the rim belong to the same push.
        if (std::max(ax, ay) >= RELEASE) {
            return std::nullopt;
        }
        const KeyCode released = held_;
        held_ = KeyCode::KEY_NONE;
        return Change{released, false};
    }
    if (std::max(ax, ay) < PUSH) {
        return std::nullopt;
    }
    if (ax >= ay) {
        held_ = x_ > 0.0f ? KeyCode::KEY_DPAD_RIGHT : KeyCode::KEY_DPAD_LEFT;
    } else {
        held_ = y_ > 0.0f ? KeyCode::KEY_DPAD_DOWN : KeyCode::KEY_DPAD_UP;
    }
    return Change{held_, true};
}

}  // namespace engine
