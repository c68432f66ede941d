#pragma once

#include "action/SimpleActionStrategy.h"

/// Builds the master panel at start-up: its title, a caption the refresh writes, and the
/// three upgrades of one, two or three gems. It has a close button.
class InitUpgradeNodeStrategy : public SimpleActionStrategy {
public:
    /// The caption's tag (the refresh finds it by it).
    static constexpr int CAPTION_TAG = 42;
    // The upgrades' tags, also their analytic click types.
    static constexpr int UPGRADE_1_TAG = 30;
    static constexpr int UPGRADE_2_TAG = 31;
    static constexpr int UPGRADE_3_TAG = 32;

    static InitUpgradeNodeStrategy* create(RootNode* root);

    /// Always goes on.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
