#include "effects/ShaderNode.h"

#include <cmath>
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
    renderSprite_ = engine::Sprite::create();
    renderSprite_->setPosition(0.0f, 0.0f);
    renderSprite_->setAnchorPoint({0.0f, 0.0f});
    // A frame buffer's first row is its bottom one; the texture shows upside down otherwise.
    renderSprite_->setFlippedY(true);
    // The capture holds premultiplied colour with its coverage as alpha (what a render target
    // keeps): shown this way, at step 0 it is exactly the picture it was taken from.
    renderSprite_->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    if (engine::GLProgramState* state = engine::GLProgramState::createWithByteArrays(
            engine::GLProgram::SPRITE_VERTEX_NO_MVP, fragmentSource.c_str())) {
        renderSprite_->setGLProgramState(state);
    }
    fitRenderTexture();
    return true;
}

void ShaderNode::fitRenderTexture() {
    // Whole design units, rounded up: the capture never stops short of the visible area.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size{std::ceil(visible.width), std::ceil(visible.height)};
    if (renderTexture_ && renderTexture_->getContentSize() == size) {
        return;
    }
    engine::RenderTexture* fitted =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!fitted) {
        return;  // keeps the texture it had (none: the node draws as a plain node)
    }
    renderTexture_ = fitted;
    engine::Texture2D* texture = fitted->getTexture();
    renderSprite_->setTexture(texture);
    renderSprite_->setTextureRect(engine::Rect{{0.0f, 0.0f}, texture->getContentSize()});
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
    if (active_ && isVisible()) {
        fitRenderTexture();  // the window may have grown since the last capture
    }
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
