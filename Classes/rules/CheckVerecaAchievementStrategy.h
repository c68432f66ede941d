#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 4: level 9 won, so level 10 is being played now.
class CheckVerecaAchievementStrategy : public BaseAchievementStrategy<4> {
public:
    static CheckVerecaAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
