#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Turns its target by a fixed angle (degrees, clockwise; more than 360° turns more than once).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    /// A turn by the opposite angle.
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;
    friend class Create;
    bool initWithDuration(float duration, float deltaAngle);

private:
    float delta_ = 0.0f;
    float start_ = 0.0f;
};

}  // namespace engine
