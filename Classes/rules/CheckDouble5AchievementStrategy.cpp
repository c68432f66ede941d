/*
 * Counts consecutive requests with exactly MERGES merges in the session data, which carries the
 * count from one call to the next. Another number of merges resets it to 0. The base handler runs
 * only when the count equals LENGTH, so a longer streak does not trigger it again.
 */
#include "rules/CheckDouble5AchievementStrategy.h"

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "rules/AchievementHelper.h"

CheckDouble5AchievementStrategy* CheckDouble5AchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckDouble5AchievementStrategy>(root);
}

bool CheckDouble5AchievementStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    DataHolder* session = getGameState()->getSessionData();
    if (AchievementHelper::getMerges(holder) != MERGES) {
        session->setIntData(DataKey::DOUBLE_STREAK, 0);
        return true;
    }
    session->incIntData(DataKey::DOUBLE_STREAK, 1);
    if (session->getIntData(DataKey::DOUBLE_STREAK, 0) == LENGTH) {
        return BaseAchievementStrategy::handle(builder, holder);
    }
    return true;
}
