#include "persistence/LoadGameServiceStrategy.h"

#include <set>

#include "model/GameService.h"
#include "model/GameState.h"
#include "persistence/StateRecordGuard.h"
#include "shell/Creation.h"

LoadGameServiceStrategy* LoadGameServiceStrategy::create(RootNode* root) {
    return createAutoreleased<LoadGameServiceStrategy>(root);
}

bool LoadGameServiceStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                     DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    GameService* service = getGameState()->getGameService();
    std::set<int> seen;  // an achievement listed twice keeps its first entry
    for (const AchievementMessage& entry : message->gameservice().achievements()) {
        if (StateRecordGuard::isAchievementNumber(entry.type()) &&
            seen.insert(entry.type()).second) {
            service->setAchieved(entry.type(), entry.achieved());
        }
    }
    return true;
}
