#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class GameState;
class GameStateNode;
class ModalStack;

/// The scene root: holds the game state and shows the board screen with the modal stack
/// above it. Every strategy is created for it and takes its members from it; the root never
/// replaces them. It draws inside the visible area only: in a window wider than the design,
/// the margins beside it must not show the level track waiting off to the right, a panel
/// sliding in, or the board sliding out.
class RootNode : public engine::Node {
public:
    static RootNode* create();
    ~RootNode() override;

    bool init() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               std::uint32_t parentFlags) override;

    GameStateNode* getGameStateNode() const { return gameStateNode_; }
    ModalStack* getModalStack() const { return modalStack_; }
    GameState* getGameState() const { return gameState_.get(); }

private:
    GameStateNode* gameStateNode_ = nullptr;  // child, local order 0
    ModalStack* modalStack_ = nullptr;        // child, local order 10: panels draw above the board
    engine::RefPtr<GameState> gameState_;
};
