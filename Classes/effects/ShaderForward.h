#pragma once

#include "engine/actions/ActionInterval.h"

/// Drives `u_step` of the target's program state from 0 to 1: the screen fades to grey.
class ShaderForward : public engine::ActionInterval {
public:
    static ShaderForward* create(float duration);

    void update(float t) override;
    ShaderForward* clone() const override;
    /// A `ShaderBackward` of the same duration.
    engine::ActionInterval* reverse() const override;

protected:
    ShaderForward() = default;
    friend class engine::Create;
};
