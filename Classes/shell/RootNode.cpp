/*
 * Builds the board node and the modal stack as children, keeps the game state beside them, and
 * clips the drawing of the whole tree when the world is larger than the visible area.
 */
#include "shell/RootNode.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"

RootNode* RootNode::create() {
    return engine::Create::object<RootNode>();
}

RootNode::~RootNode() = default;

bool RootNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    modalStack_ = ModalStack::create();
    if (!modalStack_) {
        return false;
    }
    addChild(modalStack_, 10);
    gameState_ = GameState::create();
    gameStateNode_ = GameStateNode::create();
    // Checked before the board is added: a failed part makes `init()` fail instead of leaving a
    // root with null members.
    if (!gameState_ || !gameStateNode_) {
        return false;
    }
    addChild(gameStateNode_, 0);
    return true;
}

void RootNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
                     std::uint32_t parentFlags) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect visible{director->getVisibleOrigin(), director->getVisibleSize()};
    // Only a fitted wide frame shows world beyond the visible area; elsewhere there is
    // nothing to clip.
    const bool clip = director->getWorldRect() != visible;
    if (clip) {
        renderer.pushClipRect(visible);
    }
    // Children draw inside this call, so the clip must be pushed before it and popped after it,
    // under the same condition.
    engine::Node::visit(renderer, parentToWorld, parentFlags);
    if (clip) {
        renderer.popClipRect();
    }
}
