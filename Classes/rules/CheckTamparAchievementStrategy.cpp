/*
 * Needs the last level together with a lifetime total of 0, so a Miravel made in the present
 * request already makes it false.
 */
#include "rules/CheckTamparAchievementStrategy.h"

#include "engine/base/Create.h"
#include "model/Progress.h"
#include "rules/AchievementHelper.h"

CheckTamparAchievementStrategy* CheckTamparAchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckTamparAchievementStrategy>(root);
}

bool CheckTamparAchievementStrategy::achievementCondition(DataHolder* holder) {
    return AchievementHelper::getCurrentLevel(getGameState()) == Progress::LAST_LEVEL &&
           AchievementHelper::getMiravelsInAll(getGameState(), holder) == 0;
}
