#pragma once

#include "action/SimpleActionStrategy.h"

/// Shows the leaderboard the button stands for: the request keeps its custom event under
/// `DataKey::LEADERBOARD_EVENT`, and the event's name picks the board. Only the Miravel
/// leaderboard exists; any other event (or none) opens nothing.
class OpenLeaderboardStrategy : public SimpleActionStrategy {
public:
    static OpenLeaderboardStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
