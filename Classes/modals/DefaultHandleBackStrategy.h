#pragma once

#include "action/ActionStepStrategy.h"
#include "modals/ModalNode.h"

/// The back key on any other panel: goes back one panel. The dead-end panel cannot be
/// dismissed: the key opens the menu over it instead.
class DefaultHandleBackStrategy : public ActionStepStrategy<ModalNode> {
public:
    static DefaultHandleBackStrategy* create(RootNode* root);

    /// A panel is open.
    bool condition(ModalNode* current, DataHolder* holder) override;
    /// Answers false: the key is handled, the step ends.
    bool handle(AnimationBuilder* builder, ModalNode* current, DataHolder* holder) override;
};
