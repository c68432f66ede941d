#pragma once

#include "action/ActionStepStrategy.h"
#include "modals/ModalNode.h"

/// Refreshes the dead-end panel whenever it becomes active: the three prices as the power
/// model makes them, the board's best gem on the "BEST" button, and the random bonus greyed
/// out when the board holds no gem it could take.
class UpdateDeadEndStrategy : public ActionStepStrategy<ModalNode> {
public:
    static UpdateDeadEndStrategy* create(RootNode* root);

    /// The subject is the dead-end panel.
    bool condition(ModalNode* modal, DataHolder* holder) override;
    /// Answers false: no later refresh runs for this panel.
    bool handle(AnimationBuilder* builder, ModalNode* modal, DataHolder* holder) override;
};
