/*
 * Compares the merge count that AchievementHelper reads from the holder with 6, so five or seven
 * merges do not qualify.
 */
#include "rules/CheckWhatAchievementStrategy.h"

#include "engine/base/Create.h"
#include "rules/AchievementHelper.h"

CheckWhatAchievementStrategy* CheckWhatAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckWhatAchievementStrategy>(root);
}

bool CheckWhatAchievementStrategy::achievementCondition(DataHolder* holder) {
    return AchievementHelper::getMerges(holder) == 6;
}
