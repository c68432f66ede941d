/*
 * Pops the top panel and, only if that succeeded, queues the menu sound on the same animation
 * step, so both belong to one change.
 */
#include "modals/CloseModalStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

CloseModalStrategy* CloseModalStrategy::create(RootNode* root) {
    return engine::Create::object<CloseModalStrategy>(root);
}

bool CloseModalStrategy::handle(AnimationBuilder* builder, DataHolder*) {
    // With no panel open there is nothing to close, and nothing sounds.
    if (ModalHelper::popModal(getRoot(), builder, AnimationStep::MODAL_CHANGE)) {
        builder->addAction(AnimationStep::MODAL_CHANGE, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::MENU_APPEAR));
    }
    // The answer is the same whether or not a panel was closed.
    return true;
}
