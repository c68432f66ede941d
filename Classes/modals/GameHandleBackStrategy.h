#pragma once

#include "action/ActionStepStrategy.h"
#include "modals/ModalNode.h"

/// The back key over the board (in play or on the level track): opens the menu.
class GameHandleBackStrategy : public ActionStepStrategy<ModalNode> {
public:
    static GameHandleBackStrategy* create(RootNode* root);

    /// No panel is open and the board is in play or shows the level track.
    bool condition(ModalNode* current, DataHolder* holder) override;
    /// Answers false: the key is handled, no later strategy of the step runs.
    bool handle(AnimationBuilder* builder, ModalNode* current, DataHolder* holder) override;
};
