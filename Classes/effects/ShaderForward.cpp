#include "effects/ShaderForward.h"

#include <new>

#include "effects/ShaderBackward.h"
#include "engine/nodes/Sprite.h"

ShaderForward* ShaderForward::create(float duration) {
    auto* action = new (std::nothrow) ShaderForward();
    if (action && action->initWithDuration(duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void ShaderForward::update(float t) {
    auto* sprite = dynamic_cast<engine::Sprite*>(getTarget());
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
