/*
 * Tests the current level for exactly 10 and ignores the holder, so levels 9 and 11 both fail.
 */
#include "rules/CheckVerecaAchievementStrategy.h"

#include "engine/base/Create.h"
#include "rules/AchievementHelper.h"

CheckVerecaAchievementStrategy* CheckVerecaAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckVerecaAchievementStrategy>(root);
}

bool CheckVerecaAchievementStrategy::achievementCondition(DataHolder*) {
    return AchievementHelper::getCurrentLevel(getGameState()) == 10;
}
