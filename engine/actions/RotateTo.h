#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Turns its target to a fixed rotation (degrees, clockwise) the short way round.
///
/// The turn covers at most 180° whatever the start; at its end the rotation is exactly the
/// given angle (so a node standing at 370° and turned to 0° turns back 10° and reads 0).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    /// Null: the start angle is only known once the action runs.
    RotateTo* reverse() const override;

protected:
    RotateTo() = default;
    friend class Create;
    bool initWithDuration(float duration, float angle);

private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    float turn_ = 0.0f;
};

}  // namespace engine
