#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Writes the achieved flag of every achievement 1 to 12, in order.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SaveGameServiceStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SaveGameServiceStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;

private:
    static void saveAchievement(AchievementMessage* message, int number, bool achieved);
};
