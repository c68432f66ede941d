#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

class BonusGroup;
class ProgressButtonNode;

/// Restores the tutorial state, the sound flag and both bonus groups with their buttons; a
/// tutorial not yet finished shows the first screen of its state again.
///
/// A strategy of the loading step: it reads its part of the parsed message (the empty
/// default when the file lacks it), passes every record through `StateRecordGuard`, and fills
/// a fresh game state. It never fails.
class LoadGameStateStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static LoadGameStateStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;

private:
    void loadBonusGroup(BonusGroup* group, const BonusGroupMessage& message,
                        ProgressButtonNode* button) const;
};
