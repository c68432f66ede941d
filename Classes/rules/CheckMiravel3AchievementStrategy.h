#pragma once

#include "rules/BaseAchievementStrategy.h"

/// Achievement 7: the third Miravel of the player's life.
class CheckMiravel3AchievementStrategy : public BaseAchievementStrategy<7> {
public:
    static CheckMiravel3AchievementStrategy* create(RootNode* root);

protected:
    bool achievementCondition(DataHolder* holder) override;
};
