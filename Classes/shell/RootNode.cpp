#include "shell/RootNode.h"

#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "shell/Creation.h"

RootNode* RootNode::create() {
    return createAutoreleased<RootNode>();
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
    if (!gameState_ || !gameStateNode_) {
        return false;
    }
    addChild(gameStateNode_, 0);
    return true;
}
