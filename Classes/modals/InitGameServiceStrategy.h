#pragma once

#include "action/SimpleActionStrategy.h"

/// Fills the game-service panel once at start-up: the service's name, sign in, the
/// achievements and the Miravel leaderboard, and sign out. The refresh arranges them by the
/// platform's sign-in state.
class InitGameServiceStrategy : public SimpleActionStrategy {
public:
    // The buttons' tags, which are also their analytic click types.
    static constexpr int SIGN_IN_TAG = 62;
    static constexpr int SIGN_OUT_TAG = 63;
    static constexpr int ACHIEVEMENTS_TAG = 64;
    static constexpr int LEADERBOARD_TAG = 65;

    static InitGameServiceStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
