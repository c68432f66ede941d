#pragma once

#include "engine/actions/PropertyTween.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Moves its target from where it stands when started to a fixed point; it ends exactly there.
class MoveTo : public PropertyTween<PositionProperty> {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    /// Null: the start point is only known once the move runs, so there is no way back.
    MoveTo* reverse() const override;

protected:
    MoveTo() = default;
    friend class Create;
    Vec2 valueAt(float t) const override;
};

}  // namespace engine
