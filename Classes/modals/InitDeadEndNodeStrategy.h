#pragma once

#include "action/SimpleActionStrategy.h"

/// Builds the dead-end panel at start-up: what a blocked board offers, three ways out (gems
/// the player picks, random gems, the best gem). No close button: a blocked board must be
/// freed.
class InitDeadEndNodeStrategy : public SimpleActionStrategy {
public:
    // The buttons' tags, also their analytic click types.
    static constexpr int CHOICE_TAG = 22;
    static constexpr int RANDOM_TAG = 23;
    static constexpr int BEST_TAG = 24;

    static InitDeadEndNodeStrategy* create(RootNode* root);

    /// Always goes on.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
