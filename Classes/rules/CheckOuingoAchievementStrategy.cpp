/*
 * Tests the current level for exactly 9 and ignores the holder, so levels 8 and 10 both fail.
 */
#include "rules/CheckOuingoAchievementStrategy.h"

#include "engine/base/Create.h"
#include "rules/AchievementHelper.h"

CheckOuingoAchievementStrategy* CheckOuingoAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckOuingoAchievementStrategy>(root);
}

bool CheckOuingoAchievementStrategy::achievementCondition(DataHolder*) {
    return AchievementHelper::getCurrentLevel(getGameState()) == 9;
}
