#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Writes the power amount, the day of the last daily bonus and the two always-on flags.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SavePowerStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SavePowerStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;
};
