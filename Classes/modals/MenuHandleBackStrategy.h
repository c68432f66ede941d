#pragma once

#include "action/ActionStepStrategy.h"
#include "modals/ModalNode.h"

/// The back key on the menu: the game ends. The director stops at the end of the frame and
/// lets go of the view, so a window closes and the process leaves with status 0; a script
/// runs no further command.
class MenuHandleBackStrategy : public ActionStepStrategy<ModalNode> {
public:
    static MenuHandleBackStrategy* create(RootNode* root);

    /// The menu is the current panel.
    bool condition(ModalNode* current, DataHolder* holder) override;
    /// Answers false: the key is handled, no later strategy of the step runs.
    bool handle(AnimationBuilder* builder, ModalNode* current, DataHolder* holder) override;
};
