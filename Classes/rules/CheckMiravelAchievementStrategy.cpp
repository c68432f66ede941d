/*
 * Needs both the last level and a lifetime total of exactly 1, the present request included; a
 * later Miravel makes it false again.
 */
#include "rules/CheckMiravelAchievementStrategy.h"

#include "engine/base/Create.h"
#include "model/Progress.h"
#include "rules/AchievementHelper.h"

CheckMiravelAchievementStrategy* CheckMiravelAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckMiravelAchievementStrategy>(root);
}

bool CheckMiravelAchievementStrategy::achievementCondition(DataHolder* holder) {
    return AchievementHelper::getCurrentLevel(getGameState()) == Progress::LAST_LEVEL &&
           AchievementHelper::getMiravelsInAll(getGameState(), holder) == 1;
}
