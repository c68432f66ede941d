/*
 * Needs both the last level and a lifetime total of exactly 3, the present request included;
 * totals of 2 or 4 fail.
 */
#include "rules/CheckMiravel3AchievementStrategy.h"

#include "engine/base/Create.h"
#include "model/Progress.h"
#include "rules/AchievementHelper.h"

CheckMiravel3AchievementStrategy* CheckMiravel3AchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckMiravel3AchievementStrategy>(root);
}

bool CheckMiravel3AchievementStrategy::achievementCondition(DataHolder* holder) {
    return AchievementHelper::getCurrentLevel(getGameState()) == Progress::LAST_LEVEL &&
           AchievementHelper::getMiravelsInAll(getGameState(), holder) == 3;
}
