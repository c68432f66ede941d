#pragma once

#include "action/ActionStepStrategy.h"
#include "nodes/CrystalNode.h"

/// The last pick of the dead end's choice: the price is paid once, the advice goes, and the
/// picked gems vanish one after another, each with its sound and its refund. Play goes on.
class RemoveSelectCrystalStrategy : public ActionStepStrategy<CrystalNode> {
public:
    static RemoveSelectCrystalStrategy* create(RootNode* root);

    /// A board gem was tapped, every pick is in, and the choice began on the dead-end panel.
    bool condition(CrystalNode* node, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, CrystalNode* node, DataHolder* holder) override;
};
