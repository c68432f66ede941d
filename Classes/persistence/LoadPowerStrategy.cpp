#include "persistence/LoadPowerStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "persistence/StateRecordGuard.h"
#include "rules/PowerHelper.h"

LoadPowerStrategy* LoadPowerStrategy::create(RootNode* root) {
    return engine::Create::object<LoadPowerStrategy>(root);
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
    // Every counter at once: the board's and those of the three bonus panels.
    PowerHelper::setPowerIcon(getRoot(), power->isBoosted(), power->isReduced());
    PowerHelper::setAmountLabel(getRoot(), power->getAmount());
    return true;
}
