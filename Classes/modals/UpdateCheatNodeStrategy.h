#pragma once

#include <string>

#include "action/ActionStepStrategy.h"
#include "engine/base/RefPtr.h"
#include "modals/ModalNode.h"

class Power;

/// Refreshes the thriftbox panel whenever it becomes active: the caption says whether the
/// thriftbox is full or how much power is still to be spent; each return shows the power it
/// brings (doubled) and its price (halved), and stays greyed until the thriftbox is full.
class UpdateCheatNodeStrategy : public ActionStepStrategy<ModalNode> {
public:
    static UpdateCheatNodeStrategy* create(RootNode* root);

    /// The subject is the thriftbox panel.
    bool condition(ModalNode* modal, DataHolder* holder) override;
    /// Answers false: no later refresh runs for this panel.
    bool handle(AnimationBuilder* builder, ModalNode* modal, DataHolder* holder) override;

    std::string buildCaptionString() const;
    /// One return: its text, its cost, and greyed exactly while the thriftbox is not full.
    void updateCheatBonusNode(ModalNode* modal, int tag) const;

    /// The power model is taken here (and let go on leaving).
    void onEnter() override;
    void onExit() override;

private:
    engine::RefPtr<Power> power_;
};
