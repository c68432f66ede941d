#pragma once

#include <string>

#include "action/ActionStepStrategy.h"
#include "engine/base/RefPtr.h"
#include "modals/ModalNode.h"

class Power;

/// Refreshes the master panel whenever it becomes active: the caption says whether the
/// master is full or how many action points are still to be earned; each upgrade shows its
/// price (halved) and stays greyed until the master is full.
class UpdateUpgradeNodeStrategy : public ActionStepStrategy<ModalNode> {
public:
    static UpdateUpgradeNodeStrategy* create(RootNode* root);

    /// The subject is the master panel.
    bool condition(ModalNode* modal, DataHolder* holder) override;
    /// Answers false: no later refresh runs for this panel.
    bool handle(AnimationBuilder* builder, ModalNode* modal, DataHolder* holder) override;

    std::string buildCaptionString() const;
    /// One upgrade: its cost, and greyed exactly while the master is not full.
    void updateUpgradeBonusNode(ModalNode* modal, int tag) const;

    /// The power model is taken here (and let go on leaving).
    void onEnter() override;
    void onExit() override;

private:
    engine::RefPtr<Power> power_;
};
