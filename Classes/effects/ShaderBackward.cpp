/*
 * Interval action that writes `1 - t` to the target's `u_step`, so t = 0.25 gives 0.75.
 */
#include "effects/ShaderBackward.h"

#include <new>

#include "effects/ShaderForward.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"

ShaderBackward* ShaderBackward::create(float duration) {
    return engine::Create::object<ShaderBackward>(&ShaderBackward::initWithDuration, duration);
}

void ShaderBackward::update(float t) {
    auto* sprite = dynamic_cast<engine::Sprite*>(getTarget());
    // Any target that isn't a sprite, or has no program state, is skipped without an error.
    if (sprite && sprite->getGLProgramState()) {
        sprite->getGLProgramState()->setUniformFloat("u_step", 1.0f - t);
    }
}

ShaderBackward* ShaderBackward::clone() const {
    return ShaderBackward::create(getDuration());
}

engine::ActionInterval* ShaderBackward::reverse() const {
    return ShaderForward::create(getDuration());
}
