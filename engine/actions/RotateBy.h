#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

/// Turns its target by a fixed angle (degrees, clockwise; more than 360° turns more than once).
class RotateBy : public PropertyTween<RotationProperty> {
public:
    static RotateBy* create(float duration, float deltaAngle);

    RotateBy* clone() const override;
    /// A turn by the opposite angle.
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;
    friend class Create;
    float valueAt(float t) const override;
};

}  // namespace engine
