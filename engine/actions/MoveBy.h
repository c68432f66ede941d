#pragma once

#include "engine/actions/PropertyTween.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Moves its target by a fixed offset over the duration.
///
/// Moves stack: each update adds only the change since the previous one, so two moves on one
/// node at once add up, and a position set from outside while moving is kept and moved on
/// from. Without outside changes the end position is exactly start + offset.
class MoveBy : public PropertyTween<PositionProperty> {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    /// A move by the opposite offset.
    MoveBy* reverse() const override;

    const Vec2& getDelta() const { return getAmount(); }

protected:
    MoveBy() = default;
    friend class Create;
    Vec2 valueAt(float t) const override;

private:
    Vec2 previous_{0.0f, 0.0f};  // the position this move set last
};

}  // namespace engine
