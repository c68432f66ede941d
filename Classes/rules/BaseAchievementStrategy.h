#pragma once

#include <string>

#include "action/SimpleActionStrategy.h"
#include "model/GameService.h"
#include "model/GameState.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticHelper.h"
#include "shell/PlatformDirector.h"

/// One of the twelve achievements of the game service (N = its number, 1 to 12).
///
/// Applies while the achievement is not yet confirmed and its own condition holds. Unlocking
/// asks the platform; only an unlock the platform took is marked and reported, so one it
/// refused (a player signed out) is tried again the next time the condition holds. Either
/// way the step goes on: an achievement never stops the rules after it.
template <int N>
class BaseAchievementStrategy : public SimpleActionStrategy {
public:
    static_assert(N >= GameService::FIRST_ACHIEVEMENT && N <= GameService::LAST_ACHIEVEMENT,
                  "the game service knows twelve achievements");
    static constexpr int ACHIEVEMENT = N;

    bool condition(DataHolder* holder) override {
        return !getGameState()->getGameService()->isAchieved(N) && achievementCondition(holder);
    }

    bool handle(AnimationBuilder*, DataHolder*) override {
        if (PlatformDirector::getInstance()->unlockAchievement(N)) {
            getGameState()->getGameService()->setAchieved(N, true);
            AnalyticHelper::logGameStateEvent(getGameState(), AnalyticCategory::ACHIEVEMENT,
                                              AnalyticHelper::achievementTypeToEvent(N));
        }
        return true;
    }

protected:
    /// Whether this request earned the achievement.
    virtual bool achievementCondition(DataHolder*) { return false; }
};
