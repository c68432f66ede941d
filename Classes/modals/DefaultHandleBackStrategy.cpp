/*
 * Answers the back key while a panel is open, by either stacking the menu on top or popping the
 * current panel. Both branches report whether the stack changed, and that decides the sound.
 */
#include "modals/DefaultHandleBackStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

DefaultHandleBackStrategy* DefaultHandleBackStrategy::create(RootNode* root) {
    return engine::Create::object<DefaultHandleBackStrategy>(root);
}

bool DefaultHandleBackStrategy::condition(ModalNode* current, DataHolder*) {
    return current != nullptr;
}

// Reads `current` without a check, relying on `condition` having refused null first.
bool DefaultHandleBackStrategy::handle(AnimationBuilder* builder, ModalNode* current, DataHolder*) {
    const bool changed =
        current->getTag() == ModalId::DEAD_END
            ? ModalHelper::pushModal(getRoot(), builder, AnimationStep::MODAL_CHANGE,
                                     getModalStack()->getModalNode(ModalId::MENU))
            : ModalHelper::popModal(getRoot(), builder, AnimationStep::MODAL_CHANGE);
    if (changed) {
        builder->addAction(AnimationStep::MODAL_CHANGE, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::MENU_APPEAR));
    }
    // Returned even when nothing changed, so the key counts as handled either way.
    return false;
}
