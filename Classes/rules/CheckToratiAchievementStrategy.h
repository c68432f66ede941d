#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 2: the level of the TORATI gem (type 7) won, so level 8 is being played now.
class CheckToratiAchievementStrategy : public BaseAchievementStrategy<2> {
public:
    static CheckToratiAchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
