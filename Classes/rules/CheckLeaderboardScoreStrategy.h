#pragma once

#include "action/SimpleActionStrategy.h"

/// After a won level on the last level: the Miravel leaderboard gets the Miravels this
/// request made and the lifetime total with them. Never stops the step; the platform's
/// answer changes nothing.
class CheckLeaderboardScoreStrategy : public SimpleActionStrategy {
public:
    /// The Miravel leaderboard, the only one.
    static constexpr int MIRAVEL_LEADERBOARD = 1;

    static CheckLeaderboardScoreStrategy* create(RootNode* root);

    /// The last level is being played and some Miravel has been made, now or before.
    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
