#include "effects/ShaderNode.h"

#include <new>

#include "engine/base/Create.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/scene/Director.h"

ShaderNode* ShaderNode::create(const std::string& fragmentSource) {
    return engine::Create::object<ShaderNode>(&ShaderNode::initWithFragmentSource, fragmentSource);
}

ShaderNode::~ShaderNode() = default;

bool ShaderNode::initWithFragmentSource(const std::string& fragmentSource) {
    if (!engine::Node::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    renderTexture_ = engine::RenderTexture::create(static_cast<int>(visible.width),
                                                   static_cast<int>(visible.height));
    engine::Texture2D* texture = renderTexture_ ? renderTexture_->getTexture() : nullptr;
    engine::Sprite* sprite =
        texture ? engine::Sprite::createWithTexture(
                      texture, engine::Rect{{0.0f, 0.0f}, texture->getContentSize()})
                : engine::Sprite::create();
    if (!sprite) {
        sprite = engine::Sprite::create();
    }
    renderSprite_ = sprite;
    renderSprite_->setPosition(0.0f, 0.0f);
    renderSprite_->setAnchorPoint({0.0f, 0.0f});
    // A frame buffer's first row is its bottom one; the texture shows upside down otherwise.
    renderSprite_->setFlippedY(true);
    if (engine::GLProgramState* state = engine::GLProgramState::createWithByteArrays(
            engine::GLProgram::SPRITE_VERTEX_NO_MVP, fragmentSource.c_str())) {
        renderSprite_->setGLProgramState(state);
    }
    return true;
}

void ShaderNode::setActive(bool active) {
    active_ = active;
    if (active) {
        if (renderSprite_->getParent() != this) {
            addChild(renderSprite_.get());
        }
    } else if (renderSprite_->getParent() == this) {
        renderSprite_->removeFromParentAndCleanup(true);
    }
}

void ShaderNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
                       std::uint32_t parentFlags) {
    if (!active_ || !renderTexture_ || !isVisible()) {
        engine::Node::visit(renderer, parentToWorld, parentFlags);
        return;
    }
    // The children are captured with the transform this node received, not its own, so the
    // picture in the texture matches the screen pixel for pixel; the render sprite then shows
    // it at the same place.
    renderTexture_->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    for (engine::Node* child : sortedChildren()) {
        if (child == renderSprite_.get() || child == renderTexture_.get()) {
            continue;
        }
        child->visit(renderer, parentToWorld, parentFlags);
    }
    renderTexture_->end();
    renderSprite_->visit(renderer, parentToWorld, parentFlags);
}
