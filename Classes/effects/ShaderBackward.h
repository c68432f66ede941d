#pragma once

#include "engine/actions/ActionInterval.h"

/// Drives `u_step` of the target's program state from 1 to 0: the screen regains its colour.
class ShaderBackward : public engine::ActionInterval {
public:
    static ShaderBackward* create(float duration);

    void update(float t) override;
    ShaderBackward* clone() const override;
    /// A `ShaderForward` of the same duration.
    engine::ActionInterval* reverse() const override;

protected:
    ShaderBackward() = default;
    friend class engine::Create;
};
