/*
 * Copies the saved achievement flags into the model, entry by entry; achievements the file does
 * not list are left as they are.
 */
#include "persistence/LoadGameServiceStrategy.h"

#include <set>

#include "engine/base/Create.h"
#include "model/GameService.h"
#include "model/GameState.h"
#include "persistence/StateRecordGuard.h"

LoadGameServiceStrategy* LoadGameServiceStrategy::create(RootNode* root) {
    return engine::Create::object<LoadGameServiceStrategy>(root);
}

bool LoadGameServiceStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                     DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    GameService* service = getGameState()->getGameService();
    std::set<int> seen;  // an achievement listed twice keeps its first entry
    for (const AchievementMessage& entry : message->gameservice().achievements()) {
        // The number is checked first, so an invalid one never enters `seen`. `insert` reports
        // false for a repeat: of two entries for one type, true and then false, true stays.
        if (StateRecordGuard::isAchievementNumber(entry.type()) &&
            seen.insert(entry.type()).second) {
            service->setAchieved(entry.type(), entry.achieved());
        }
    }
    return true;
}
