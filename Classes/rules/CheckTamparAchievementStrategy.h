#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 5: level 10 won, the last level reached, and no Miravel made yet.
class CheckTamparAchievementStrategy : public BaseAchievementStrategy<5> {
public:
    static CheckTamparAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
