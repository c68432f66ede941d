/*
 * Copies both fame values from the model into the message, unguarded, as the checks are made on
 * loading.
 */
#include "persistence/SaveFameStrategy.h"

#include "engine/base/Create.h"
#include "model/Fame.h"
#include "model/GameState.h"

SaveFameStrategy* SaveFameStrategy::create(RootNode* root) {
    return engine::Create::object<SaveFameStrategy>(root);
}

bool SaveFameStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                              DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    const Fame* fame = getGameState()->getFame();
    // Points into `message`, which owns it, so it must not be deleted here.
    FameMessage* out = message->mutable_fame();
    out->set_max_value(fame->getMaxValue());
    out->set_current_value(fame->getCurrentValue());
    return true;
}
