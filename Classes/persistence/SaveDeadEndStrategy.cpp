#include "persistence/SaveDeadEndStrategy.h"

#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "shell/Creation.h"

SaveDeadEndStrategy* SaveDeadEndStrategy::create(RootNode* root) {
    return createAutoreleased<SaveDeadEndStrategy>(root);
}

bool SaveDeadEndStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                 DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    message->mutable_dead_end()->set_active(getGameState()->getDeadEnd()->isActive());
    return true;
}
