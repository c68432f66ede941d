#pragma once

#include "action/ActionStepStrategy.h"
#include "modals/ModalNode.h"

/// The back key while gems are being chosen for a bonus: the choice is given up (nothing is
/// paid) and the panel it began on opens again.
class SelectHandleBackStrategy : public ActionStepStrategy<ModalNode> {
public:
    static SelectHandleBackStrategy* create(RootNode* root);

    /// No panel is open and the board is choosing targets.
    bool condition(ModalNode* current, DataHolder* holder) override;
    /// Back to play: the advice and every mark go, the target sets empty, the panel returns.
    /// Answers false: the key is handled, no later strategy of the step runs.
    bool handle(AnimationBuilder* builder, ModalNode* current, DataHolder* holder) override;
};
