#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Fades its target's opacity from its value when started to a fixed one.
///
/// Opacity is whole numbers: the value between is rounded to the nearest and held in
/// [0, 255] even when an easing overshoots; the end value is exact.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    /// Null: the start opacity is only known once the action runs.
    FadeTo* reverse() const override;

    std::uint8_t getEndOpacity() const { return end_; }

protected:
    FadeTo() = default;
    friend class Create;
    bool initWithDuration(float duration, std::uint8_t opacity);

private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

}  // namespace engine
