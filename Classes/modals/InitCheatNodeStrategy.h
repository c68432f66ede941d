#pragma once

#include "action/SimpleActionStrategy.h"

/// Builds the thriftbox panel at start-up: its title, a caption the refresh writes, and the
/// three returns of spent power. It has a close button.
class InitCheatNodeStrategy : public SimpleActionStrategy {
public:
    /// The caption's tag (the refresh finds it by it).
    static constexpr int CAPTION_TAG = 42;
    // The returns' tags, also their analytic click types.
    static constexpr int CHEAT_1_TAG = 26;
    static constexpr int CHEAT_2_TAG = 27;
    static constexpr int CHEAT_3_TAG = 28;

    static InitCheatNodeStrategy* create(RootNode* root);

    /// Always goes on.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
