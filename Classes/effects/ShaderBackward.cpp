#include "effects/ShaderBackward.h"

#include <new>

#include "effects/ShaderForward.h"
#include "engine/nodes/Sprite.h"

ShaderBackward* ShaderBackward::create(float duration) {
    auto* action = new (std::nothrow) ShaderBackward();
    if (action && action->initWithDuration(duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void ShaderBackward::update(float t) {
    auto* sprite = dynamic_cast<engine::Sprite*>(getTarget());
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
