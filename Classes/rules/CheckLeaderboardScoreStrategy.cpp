/*
 * Sends the Miravel counts to the platform's leaderboard. The condition needs the last level and a
 * lifetime total above 0, so the count of the present request may itself be 0 when handle submits
 * both numbers, the request's count first.
 */
#include "rules/CheckLeaderboardScoreStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Progress.h"
#include "rules/AchievementHelper.h"
#include "shell/PlatformDirector.h"

CheckLeaderboardScoreStrategy* CheckLeaderboardScoreStrategy::create(RootNode* root) {
    return engine::Create::object<CheckLeaderboardScoreStrategy>(root);
}

bool CheckLeaderboardScoreStrategy::condition(DataHolder* holder) {
    return AchievementHelper::getCurrentLevel(getGameState()) == Progress::LAST_LEVEL &&
           AchievementHelper::getMiravelsInAll(getGameState(), holder) > 0;
}

bool CheckLeaderboardScoreStrategy::handle(AnimationBuilder*, DataHolder* holder) {
    PlatformDirector::getInstance()->submitLeaderboardScore(
        MIRAVEL_LEADERBOARD, AchievementHelper::getMiravelsNow(holder),
        AchievementHelper::getMiravelsInAll(getGameState(), holder));
    return true;
}
