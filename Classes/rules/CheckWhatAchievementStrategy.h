#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 10: one request made exactly six merges.
class CheckWhatAchievementStrategy : public BaseAchievementStrategy<10> {
public:
    static CheckWhatAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
