/*
 * Compares the merge count that AchievementHelper reads from the holder with 4, so three or five
 * merges do not qualify.
 */
#include "rules/CheckSuperAchievementStrategy.h"

#include "engine/base/Create.h"
#include "rules/AchievementHelper.h"

CheckSuperAchievementStrategy* CheckSuperAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckSuperAchievementStrategy>(root);
}

bool CheckSuperAchievementStrategy::achievementCondition(DataHolder* holder) {
    return AchievementHelper::getMerges(holder) == 4;
}
