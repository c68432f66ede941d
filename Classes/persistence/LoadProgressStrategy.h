#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Restores the current level and every level's completed flag, in the model and on the
/// level track.
///
/// A strategy of the loading step: it reads its part of the parsed message (the empty
/// default when the file lacks it), passes every record through `StateRecordGuard`, and fills
/// a fresh game state. It never fails.
class LoadProgressStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static LoadProgressStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;

private:
    void loadLevel(const LevelMessage& message) const;
};
