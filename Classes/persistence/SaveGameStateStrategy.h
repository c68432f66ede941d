#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

class BonusGroup;

/// Writes the tutorial state, the sound flag and both bonus groups' progress.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SaveGameStateStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SaveGameStateStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;

private:
    static void saveBonusGroup(BonusGroupMessage* message, const BonusGroup* group);
};
