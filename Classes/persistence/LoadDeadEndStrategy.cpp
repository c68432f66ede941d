#include "persistence/LoadDeadEndStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

LoadDeadEndStrategy* LoadDeadEndStrategy::create(RootNode* root) {
    return engine::Create::object<LoadDeadEndStrategy>(root);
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
