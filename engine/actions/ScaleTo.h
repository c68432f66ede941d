#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

/// Scales its target from its scale when started to fixed x and y scales; it ends exactly there.
class ScaleTo : public PropertyTween<ScaleProperty> {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    /// Null: the start scale is only known once the action runs.
    ScaleTo* reverse() const override;

protected:
    ScaleTo() = default;
    friend class Create;
    Vec2 valueAt(float t) const override;
};

}  // namespace engine
