/*
 * Compares the merge count that AchievementHelper reads from the holder with 5, so four or six
 * merges do not qualify.
 */
#include "rules/CheckAwesomeAchievementStrategy.h"

#include "engine/base/Create.h"
#include "rules/AchievementHelper.h"

CheckAwesomeAchievementStrategy* CheckAwesomeAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckAwesomeAchievementStrategy>(root);
}

bool CheckAwesomeAchievementStrategy::achievementCondition(DataHolder* holder) {
    return AchievementHelper::getMerges(holder) == 5;
}
