#pragma once

#include <cstdint>

#include "engine/actions/PropertyTween.h"

namespace engine {

/// Fades its target's opacity from its value when started to a fixed one.
///
/// Opacity is whole numbers: the value between is rounded to the nearest and held in
/// [0, 255] even when an easing overshoots; the end value is exact.
class FadeTo : public PropertyTween<OpacityProperty> {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    /// Null: the start opacity is only known once the action runs.
    FadeTo* reverse() const override;

    std::uint8_t getEndOpacity() const { return static_cast<std::uint8_t>(getAmount()); }

protected:
    FadeTo() = default;
    friend class Create;
    float valueAt(float t) const override;
};

}  // namespace engine
