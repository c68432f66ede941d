#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

class Level;

/// Writes the current level and every level's completed flag, levels 2 to 11 in order.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SaveProgressStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SaveProgressStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;

private:
    static void saveLevel(LevelMessage* message, const Level* level);
};
