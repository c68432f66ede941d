#pragma once

#include "engine/actions/PropertyTween.h"

namespace engine {

/// Multiplies its target's x and y scales by fixed factors over the duration.
class ScaleBy : public PropertyTween<ScaleProperty> {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    /// A scale by the inverse factors; null when a factor is 0 (a collapse cannot be undone).
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
    friend class Create;
    Vec2 valueAt(float t) const override;
};

}  // namespace engine
