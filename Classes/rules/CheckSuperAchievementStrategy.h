#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 8: one request made exactly four merges.
class CheckSuperAchievementStrategy : public BaseAchievementStrategy<8> {
public:
    static CheckSuperAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
