#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The node properties the tweens change: how each is read when a tween starts and written
/// at each of its updates.
struct PositionProperty {
    using Value = Vec2;
    static Value get(const Node& node);
    static void set(Node& node, const Value& position);
};

/// The x and y scales, as a pair.
struct ScaleProperty {
    using Value = Vec2;
    static Value get(const Node& node);
    static void set(Node& node, const Value& scale);
};

/// Degrees, clockwise.
struct RotationProperty {
    using Value = float;
    static Value get(const Node& node);
    static void set(Node& node, Value degrees);
};

/// Opacity tweens in float; written rounded to the nearest whole step (the tween keeps the
/// value in 0…255).
struct OpacityProperty {
    using Value = float;
    static Value get(const Node& node);
    static void set(Node& node, Value opacity);
};

/// Base of the tweens (move, scale, rotate and fade, to a value or by an amount): it reads
/// its property of the target when it starts, and every update writes the value the tween
/// has reached at progress t.
///
/// A "to" tween's amount is where it ends, a "by" tween's is the change it makes. Subclasses
/// give `valueAt(t)` from the start value and the amount; it must be exactly the end at t = 1
/// and may extrapolate for the overshoots of an easing. Without a target nothing is written.
template <typename Property>
class PropertyTween : public ActionInterval {
public:
    using Value = typename Property::Value;

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (target) {
            start_ = Property::get(*target);
        }
    }

    void update(float t) override {
        if (Node* target = getTarget()) {
            Property::set(*target, valueAt(t));
        }
    }

protected:
    PropertyTween() = default;

    bool initWithDuration(float duration, const Value& amount) {
        amount_ = amount;
        return ActionInterval::initWithDuration(duration);
    }

    /// The value at progress t.
    virtual Value valueAt(float t) const = 0;

    /// The property as it stood when the tween started.
    const Value& getStart() const { return start_; }
    void setStart(const Value& start) { start_ = start; }
    const Value& getAmount() const { return amount_; }

private:
    Value start_{};
    Value amount_{};
};

extern template class PropertyTween<PositionProperty>;
extern template class PropertyTween<ScaleProperty>;
extern template class PropertyTween<RotationProperty>;
extern template class PropertyTween<OpacityProperty>;

}  // namespace engine
