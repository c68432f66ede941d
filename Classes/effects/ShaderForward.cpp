/*
 * Interval action that passes its progress straight to the target's `u_step`, so t = 0.25 gives
 * 0.25.
 */
#include "effects/ShaderForward.h"

#include <new>

#include "effects/ShaderBackward.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"

ShaderForward* ShaderForward::create(float duration) {
    return engine::Create::object<ShaderForward>(&ShaderForward::initWithDuration, duration);
}

void ShaderForward::update(float t) {
    auto* sprite = dynamic_cast<engine::Sprite*>(getTarget());
    // The cast gives null for a target of another type, and the frame then changes nothing.
    if (sprite && sprite->getGLProgramState()) {
        sprite->getGLProgramState()->setUniformFloat("u_step", t);
    }
}

ShaderForward* ShaderForward::clone() const {
    return ShaderForward::create(getDuration());
}

engine::ActionInterval* ShaderForward::reverse() const {
    return ShaderBackward::create(getDuration());
}
