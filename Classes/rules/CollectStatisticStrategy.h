#pragma once

#include "action/SimpleActionStrategy.h"

/// First of the collect step: adds the request's moves, merges, multi-merge move and gems
/// made by type to the player's lifetime statistics.
class CollectStatisticStrategy : public SimpleActionStrategy {
public:
    static CollectStatisticStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
