/*
 * Copies the model's dead-end flag into the message.
 */
#include "persistence/SaveDeadEndStrategy.h"

#include "engine/base/Create.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"

SaveDeadEndStrategy* SaveDeadEndStrategy::create(RootNode* root) {
    return engine::Create::object<SaveDeadEndStrategy>(root);
}

bool SaveDeadEndStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                 DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    // `mutable_dead_end` creates the part when it is absent, so the message holds it even for
    // false.
    message->mutable_dead_end()->set_active(getGameState()->getDeadEnd()->isActive());
    return true;
}
