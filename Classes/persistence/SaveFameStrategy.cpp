#include "persistence/SaveFameStrategy.h"

#include "model/Fame.h"
#include "model/GameState.h"
#include "shell/Creation.h"

SaveFameStrategy* SaveFameStrategy::create(RootNode* root) {
    return createAutoreleased<SaveFameStrategy>(root);
}

bool SaveFameStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                              DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    const Fame* fame = getGameState()->getFame();
    FameMessage* out = message->mutable_fame();
    out->set_max_value(fame->getMaxValue());
    out->set_current_value(fame->getCurrentValue());
    return true;
}
