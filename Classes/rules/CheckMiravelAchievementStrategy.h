#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 6: the first Miravel of the player's life.
class CheckMiravelAchievementStrategy : public BaseAchievementStrategy<6> {
public:
    static CheckMiravelAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
