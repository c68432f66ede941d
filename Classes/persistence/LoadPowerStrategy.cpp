#include "persistence/LoadPowerStrategy.h"

#include "model/GameState.h"
#include "model/Power.h"
#include "persistence/StateRecordGuard.h"
#include "shell/Creation.h"

LoadPowerStrategy* LoadPowerStrategy::create(RootNode* root) {
    return createAutoreleased<LoadPowerStrategy>(root);
}

bool LoadPowerStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                               DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    // The boosted and reduced flags are not taken from the file: they are always on.
    Power* power = getGameState()->getPower();
    power->setAmount(StateRecordGuard::guardPowerAmount(message->power().amount()));
    power->setDailyBonus(StateRecordGuard::guardDailyBonus(message->power().daily_bonus()));
    return true;
}
