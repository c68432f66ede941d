#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 11: three requests in a row with exactly three merges each.
///
/// Every request that collects counts: one with another number of merges (a bonus, a new
/// game) breaks the streak. The streak lives in the session data, so it starts afresh at every
/// launch. The unlock is asked for when the streak reaches its length; one the platform
/// refuses then waits for the next streak, since the count runs past the length.
class CheckTriple3AchievementStrategy : public BaseAchievementStrategy<11> {
public:
    static constexpr int MERGES = 3;
    static constexpr int LENGTH = 3;

    static CheckTriple3AchievementStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

protected:
    bool achievementCondition(DataHolder*) override { return true; }
};
