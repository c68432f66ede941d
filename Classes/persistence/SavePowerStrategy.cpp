#include "persistence/SavePowerStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Power.h"

SavePowerStrategy* SavePowerStrategy::create(RootNode* root) {
    return engine::Create::object<SavePowerStrategy>(root);
}

bool SavePowerStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                               DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    const Power* power = getGameState()->getPower();
    PowerMessage* out = message->mutable_power();
    out->set_amount(power->getAmount());
    out->set_daily_bonus(power->getDailyBonus());
    // Both modifiers are always on; the file says so for every reader, and loading never
    // takes them back from it.
    out->set_boosted(true);
    out->set_reduced(true);
    return true;
}
