#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 1: the first level of the track won (level 2, so level 3 is being played now).
class CheckFirstStepAchievementStrategy : public BaseAchievementStrategy<1> {
public:
    static CheckFirstStepAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
