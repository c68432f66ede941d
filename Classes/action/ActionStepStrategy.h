#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "shell/RootNode.h"

class AnimationBuilder;
class DataHolder;

/// One game rule for one action step: `condition` says whether it applies to this request,
/// `handle` does the work and says whether the step may go on.
///
/// A strategy is a node so that it sits in the tree under its step handler, sees the enter and
/// leave calls (where subclasses take and drop the objects they cache) and dies with the tree.
/// `condition` only looks; it is asked right before `handle` would run, so it sees what earlier
/// strategies of the same step changed. `handle` must not start animations: everything visible
/// goes into the builder. Steps run with a null builder (saving, panel refresh) add nothing.
template <typename T>
class ActionStepStrategy : public engine::Node {
public:
    using Subject = T;

    /// The creation step: takes the scene root and, from it, the game state, the board screen
    /// and the modal stack, each held with a reference for the strategy's life.
    virtual bool init(RootNode* root) {
        if (!root || !engine::Node::init()) {
            return false;
        }
        root_ = root;
        gameState_ = root->getGameState();
        gameStateNode_ = root->getGameStateNode();
        modalStack_ = root->getModalStack();
        return true;
    }

    virtual bool condition(T* subject, DataHolder* holder) { return true; }
    virtual bool handle(AnimationBuilder* builder, T* subject, DataHolder* holder) = 0;

protected:
    using engine::Node::init;

    RootNode* getRoot() const { return root_.get(); }
    GameState* getGameState() const { return gameState_.get(); }
    GameStateNode* getGameStateNode() const { return gameStateNode_.get(); }
    ModalStack* getModalStack() const { return modalStack_.get(); }

private:
    engine::RefPtr<RootNode> root_;
    engine::RefPtr<GameState> gameState_;
    engine::RefPtr<GameStateNode> gameStateNode_;
    engine::RefPtr<ModalStack> modalStack_;
};
