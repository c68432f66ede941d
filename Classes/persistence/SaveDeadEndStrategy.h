#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Writes whether the board is in a dead end.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SaveDeadEndStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SaveDeadEndStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;
};
