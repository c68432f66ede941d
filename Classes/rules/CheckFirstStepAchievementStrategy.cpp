/*
 * Holds only while the current level is exactly 3, whatever the holder contains; level 4 no longer
 * qualifies.
 */
#include "rules/CheckFirstStepAchievementStrategy.h"

#include "engine/base/Create.h"
#include "rules/AchievementHelper.h"

CheckFirstStepAchievementStrategy* CheckFirstStepAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckFirstStepAchievementStrategy>(root);
}

bool CheckFirstStepAchievementStrategy::achievementCondition(DataHolder*) {
    return AchievementHelper::getCurrentLevel(getGameState()) == 3;
}
