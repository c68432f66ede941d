#include "persistence/LoadDeadEndStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"
#include "shell/Creation.h"

LoadDeadEndStrategy* LoadDeadEndStrategy::create(RootNode* root) {
    return createAutoreleased<LoadDeadEndStrategy>(root);
}

bool LoadDeadEndStrategy::handle(AnimationBuilder* builder, GameStateMessage* message,
                                 DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    const bool active = message->dead_end().active();
    getGameState()->getDeadEnd()->setActive(active);
    if (active && builder) {
        builder->addAction(AnimationStep::RESTORE_SCREEN, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::DEAD_END_APPEAR));
    }
    return true;
}
