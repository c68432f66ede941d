#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Restores the fame strip's values and places its marks around the current type.
///
/// A strategy of the loading step: it reads its part of the parsed message (the empty
/// default when the file lacks it), passes every record through `StateRecordGuard`, and fills
/// a fresh game state. It never fails.
class LoadFameStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static LoadFameStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;
};
