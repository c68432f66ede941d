#pragma once

#include "action/SimpleActionStrategy.h"

/// A new level's opening board: two gems of a random start type on two random free cells.
/// Applies once the tutorial's own opening board has been played.
class RandomInitGridStrategy : public SimpleActionStrategy {
public:
    static RandomInitGridStrategy* create(RootNode* root);

    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
