#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Puts the saved gems back on the board with new ids and lets them appear two at a time,
/// each pair with a sound.
///
/// A strategy of the loading step: it reads its part of the parsed message (the empty
/// default when the file lacks it), passes every record through `StateRecordGuard`, and fills
/// a fresh game state. It never fails.
class LoadGridStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static LoadGridStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;
};
