#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 9: one request made exactly five merges.
class CheckAwesomeAchievementStrategy : public BaseAchievementStrategy<9> {
public:
    static CheckAwesomeAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
