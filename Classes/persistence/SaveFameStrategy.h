#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Writes the fame strip's maximum and current value.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SaveFameStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SaveFameStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;
};
