/*
 * Draws a sprite frame with the shared point-light program. Initialisation loads the frame, gets
 * the program, and gives the sprite a program state of its own whose uniforms are partly fixed
 * values and partly callbacks run before each draw. The callbacks convert the light's position and
 * the frame's place in its sheet into the numbers the fragment stage reads. A listener relinks the
 * program after the renderer is recreated, and the destructor takes that listener away again.
 */
#include "effects/IlluminatedSprite.h"

#include <new>

#include "effects/LightSpot.h"
#include "effects/ShaderStorage.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using engine::GLProgram;
using engine::Size;
using engine::Uniform;
using engine::Vec2;

// Null also when the shared program or the program state cannot be had, because initialisation
// then answers false.
IlluminatedSprite* IlluminatedSprite::create(const std::string& frameName) {
    return engine::Create::object<IlluminatedSprite>(&IlluminatedSprite::initWithSpriteFrameName,
                                                     frameName);
}

IlluminatedSprite::~IlluminatedSprite() {
    // The listener's callback holds a bare this, so leaving it registered would call into a
    // destroyed sprite. It is null when initialisation stopped early, and the director may already
    // be gone at shutdown.
    if (recreatedListener_ && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            recreatedListener_.get());
    }
}

Vec2 IlluminatedSprite::computeSpriteOffset(const Size& untrimmed, const Size& trimmed,
                                            const Vec2& offset, bool rotated) {
    // The offset shifts the trimmed picture's centre from the frame's centre, with y pointing up.
    // For a 100 by 80 frame trimmed to 60 by 50 with offset (5, -3), left is 20 + 5 = 25 and
    // bottom is 15 - 3 = 12.
    const float left = (untrimmed.width - trimmed.width) / 2.0f + offset.x;
    const float bottom = (untrimmed.height - trimmed.height) / 2.0f + offset.y;
    if (rotated) {
        return {bottom, left};
    }
    // Turns the bottom margin into the top one: in the example 80 - 50 - 12 = 18, giving (25, 18).
    // The rotated case returns (12, 25) instead.
    return {left, untrimmed.height - trimmed.height - bottom};
}

bool IlluminatedSprite::initWithSpriteFrameName(const std::string& name) {
    if (!engine::Sprite::initWithSpriteFrameName(name)) {
        return false;  // the sprite said which frame is missing
    }
    setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);

    GLProgram* program = getSharedProgram();
    if (!program) {
        return false;  // the program logged the driver's complaint
    }
    engine::GLProgramState* state = engine::GLProgramState::create(program);
    if (!state) {
        return false;
    }
    // The callbacks set here read this very sprite, so the state must not be handed to another
    // one.
    installUniforms(state);
    setGLProgramState(state);

    recreatedListener_ =
        engine::EventListenerCustom::create(engine::Director::EVENT_RENDERER_RECREATED,
                                            [this](engine::EventCustom*) { rebuildProgram(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        recreatedListener_.get(), -1);
    return true;
}

void IlluminatedSprite::installUniforms(engine::GLProgramState* state) {
    // Loaded once: the texture cache hands every later sprite the same texture.
    if (engine::Texture2D* normalMap =
            engine::TextureCache::getInstance()->addImage(NORMAL_MAP_FILE)) {
        // Without the normal map the uniform stays unset, yet initialisation still succeeds.
        state->setUniformTexture("u_normalMap", normalMap);
    }

    // Colours, brightness and radii must be set on the light before sprites are made; a later
    // change reaches new sprites only. Brightness, for one, is 0 until set.
    const LightSpot* light = LightSpot::getInstance();
    const engine::Color3B color = light->getLightColor();
    const engine::Color3B ambient = light->getAmbientLightColor();
    // Bytes become fractions of 1, so the default ambient value 127 is passed as about 0.498.
    state->setUniformVec3("u_lightColor", {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f});
    state->setUniformVec3("u_ambientColor",
                          {ambient.r / 255.0f, ambient.g / 255.0f, ambient.b / 255.0f});
    state->setUniformFloat("u_brightness", light->getBrightness());
    state->setUniformFloat("u_cutoffRadius", light->getLightCutoffRadius());
    state->setUniformFloat("u_halfRadius", light->getLightHalfRadius());

    // Everything below is read again right before each draw: the light moves every frame and
    // a merging gem changes its frame.
    state->setUniformCallback("u_opacity", [this](GLProgram* p, Uniform* u) {
        p->setUniform1f(u->location, getDisplayedOpacity() / 255.0f);
    });
    state->setUniformCallback("u_contentSize", [this](GLProgram* p, Uniform* u) {
        p->setUniform2f(u->location, getContentSize().width, getContentSize().height);
    });
    state->setUniformCallback("u_lightPos", [this](GLProgram* p, Uniform* u) {
        const engine::Vec3& pos = LightSpot::getInstance()->getLightPos();
        // Only x and y enter the sprite's own space; z is passed on unchanged. At scale 0.5, a
        // light 40 world units to the side lies 80 node units away.
        const Vec2 local = getWorldToNodeTransform().applyTo(Vec2{pos.x, pos.y});
        p->setUniform3f(u->location, local.x, local.y, pos.z);
    });
    state->setUniformCallback("u_spritePosInSheet", [this](GLProgram* p, Uniform* u) {
        const engine::SpriteFrame* frame = getSpriteFrame();
        const Size sheet = getTexture() ? getTexture()->getContentSize() : Size{};
        // Guards against a missing frame and a division by zero. Otherwise a frame starting at x =
        // 256 in a sheet 1024 wide gives 0.25.
        if (!frame || sheet.width <= 0 || sheet.height <= 0) {
            p->setUniform2f(u->location, 0.0f, 0.0f);
            return;
        }
        p->setUniform2f(u->location, frame->getRect().origin.x / sheet.width,
                        frame->getRect().origin.y / sheet.height);
    });
    state->setUniformCallback("u_spriteSizeRelToSheet", [this](GLProgram* p, Uniform* u) {
        const engine::SpriteFrame* frame = getSpriteFrame();
        const Size sheet = getTexture() ? getTexture()->getContentSize() : Size{};
        if (!frame || sheet.width <= 0 || sheet.height <= 0) {
            // Fallback of the whole sheet, matching the origin (0, 0) used above.
            p->setUniform2f(u->location, 1.0f, 1.0f);
            return;
        }
        // Uses the untrimmed size, unlike the trimmed size that goes into the sprite offset below.
        p->setUniform2f(u->location, frame->getOriginalSize().width / sheet.width,
                        frame->getOriginalSize().height / sheet.height);
    });
    state->setUniformCallback("u_spriteRotated", [this](GLProgram* p, Uniform* u) {
        const engine::SpriteFrame* frame = getSpriteFrame();
        p->setUniform1i(u->location, frame && frame->isRotated() ? 1 : 0);
    });
    state->setUniformCallback("u_spriteOffset", [this](GLProgram* p, Uniform* u) {
        const engine::SpriteFrame* frame = getSpriteFrame();
        if (!frame) {
            p->setUniform2f(u->location, 0.0f, 0.0f);
            return;
        }
        const Vec2 offset = computeSpriteOffset(frame->getOriginalSize(), frame->getRect().size,
                                                frame->getOffset(), frame->isRotated());
        p->setUniform2f(u->location, offset.x, offset.y);
    });
}

GLProgram* IlluminatedSprite::getSharedProgram() {
    return GLProgram::getSharedProgram(GLProgram::SPRITE_VERTEX_NO_MVP, ShaderStorage::POINT_LIGHT);
}

void IlluminatedSprite::rebuildProgram() {
    // Goes through the sprite's own state, so the program relinked is the one this sprite draws
    // with.
    engine::GLProgramState* state = getGLProgramState();
    GLProgram* program = state ? state->getGLProgram() : nullptr;
    if (!program || !engine::GLContext::isCurrent()) {
        return;  // built on first use in the new context
    }
    // The renderer starts a new context generation before this event is posted: the first lit
    // sprite to hear it builds the shared program again in the new context, and the others
    // find it built. The program states and their callbacks stay as they are; they look the
    // locations up again after the new link.
    program->ensureLinked();
}
