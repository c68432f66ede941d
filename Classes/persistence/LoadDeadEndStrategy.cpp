/*
 * Copies the saved dead-end flag into the model and, when it is set, queues the panel and its
 * sound in the same start-up step. Without a message the model stays as it was.
 */
#include "persistence/LoadDeadEndStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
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
    // Set for false as well, so the model follows the file either way; only the panel depends on
    // the flag being true.
    getGameState()->getDeadEnd()->setActive(active);
    // The blocked board gets its panel back as the start-up's last group, after the gems.
    if (active && ModalHelper::pushModal(getRoot(), builder, AnimationStep::RESTORE_SCREEN,
                                         getModalStack()->getModalNode(ModalId::DEAD_END))) {
        // Queued only once `pushModal` has returned true, so the sound does not play for a panel
        // that was refused.
        builder->addAction(AnimationStep::RESTORE_SCREEN, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::DEAD_END_APPEAR));
    }
    return true;
}
