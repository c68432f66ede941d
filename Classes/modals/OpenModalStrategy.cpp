#include "modals/OpenModalStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

OpenModalStrategy* OpenModalStrategy::create(RootNode* root) {
    return engine::Create::object<OpenModalStrategy>(root);
}

bool OpenModalStrategy::handle(AnimationBuilder* builder, ModalNode* modal, DataHolder*) {
    // A panel that is open already (or none at all) opens nothing, and nothing sounds.
    if (ModalHelper::pushModal(getRoot(), builder, AnimationStep::MODAL_CHANGE, modal)) {
        builder->addAction(AnimationStep::MODAL_CHANGE, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::MENU_APPEAR));
    }
    return true;
}
