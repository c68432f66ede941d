#pragma once

#include "action/ActionStepStrategy.h"

class ModalNode;

/// Each time the menu becomes active (or the sound is switched): of the two sound buttons in
/// one place, only the one that switches to the other state shows. Ends the refresh.
class UpdateMenuNodeStrategy : public ActionStepStrategy<ModalNode> {
public:
    static UpdateMenuNodeStrategy* create(RootNode* root);

    /// The subject is the menu.
    bool condition(ModalNode* modal, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, ModalNode* modal, DataHolder* holder) override;
};
