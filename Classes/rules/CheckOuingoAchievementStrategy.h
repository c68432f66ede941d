#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 3: level 8 won, so level 9 is being played now.
class CheckOuingoAchievementStrategy : public BaseAchievementStrategy<3> {
public:
    static CheckOuingoAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
