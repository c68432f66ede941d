#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

/// Writes one record per statistic counter, in ascending key order.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SaveStatisticStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SaveStatisticStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;

private:
    static void saveStatisticRecord(StatisticRecordMessage* message, int key, int value);
};
