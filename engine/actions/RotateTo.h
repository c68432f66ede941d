#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

/// Turns its target to a fixed rotation (degrees, clockwise) the short way round.
///
/// The turn covers at most 180° whatever the start; at its end the rotation is exactly the
/// given angle (so a node standing at 370° and turned to 0° turns back 10° and reads 0).
class RotateTo : public PropertyTween<RotationProperty> {
public:
    static RotateTo* create(float duration, float angle);

    RotateTo* clone() const override;
    /// Null: the start angle is only known once the action runs.
    RotateTo* reverse() const override;

protected:
    RotateTo() = default;
    friend class Create;
    float valueAt(float t) const override;
};

}  // namespace engine
