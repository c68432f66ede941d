#pragma once

#include "action/SimpleActionStrategy.h"

/// The gem after a normal move: a random start type on a random free cell, showing 0.1 s
/// after the slides and merges, with the appear sound the move rule chose.
class RandomAddCrystallStrategy : public SimpleActionStrategy {
public:
    static RandomAddCrystallStrategy* create(RootNode* root);

    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
