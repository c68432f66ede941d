/*
 * Keeps the streak in handle rather than in the achievement condition, because every call must
 * either extend or reset it. Only the call that brings the count to LENGTH goes on to the base
 * handler.
 */
#include "rules/CheckTriple3AchievementStrategy.h"

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "rules/AchievementHelper.h"

CheckTriple3AchievementStrategy* CheckTriple3AchievementStrategy::create(RootNode* root) {
    return engine::Create::object<CheckTriple3AchievementStrategy>(root);
}

bool CheckTriple3AchievementStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    DataHolder* session = getGameState()->getSessionData();
    if (AchievementHelper::getMerges(holder) != MERGES) {
        session->setIntData(DataKey::TRIPLE_STREAK, 0);
        return true;
    }
    // The count rises before it is compared. Merge counts 3, 3, 3 give 1, 2, 3 and pass on the
    // third; 3, 3, 2, 3 ends at 1.
    session->incIntData(DataKey::TRIPLE_STREAK, 1);
    if (session->getIntData(DataKey::TRIPLE_STREAK, 0) == LENGTH) {
        return BaseAchievementStrategy::handle(builder, holder);
    }
    return true;
}
