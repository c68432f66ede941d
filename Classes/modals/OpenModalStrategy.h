#pragma once

#include "action/ActionStepStrategy.h"
#include "modals/ModalNode.h"

/// Opens the panel the menu asked for over the menu, with the panels' sound.
class OpenModalStrategy : public ActionStepStrategy<ModalNode> {
public:
    static OpenModalStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, ModalNode* modal, DataHolder* holder) override;
};
