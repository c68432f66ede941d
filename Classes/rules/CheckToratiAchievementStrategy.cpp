/*
 * Tests the current level for exactly 8 and ignores the holder, so levels 7 and 9 both fail.
 */
#include "rules/CheckToratiAchievementStrategy.h"

#include "engine/base/Create.h"
#include "rules/AchievementHelper.h"

CheckToratiAchievementStrategy* CheckToratiAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckToratiAchievementStrategy>(root);
}

bool CheckToratiAchievementStrategy::achievementCondition(DataHolder*) {
    return AchievementHelper::getCurrentLevel(getGameState()) == 8;
}
