/*
 * Answers the back key when no panel is open, by pushing the menu and queueing its sound on the
 * same step if the push succeeded.
 */
#include "modals/GameHandleBackStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

GameHandleBackStrategy* GameHandleBackStrategy::create(RootNode* root) {
    return engine::Create::object<GameHandleBackStrategy>(root);
}

bool GameHandleBackStrategy::condition(ModalNode* current, DataHolder*) {
    const int board = getGameState()->getBoardState();
    // Requires no panel, the opposite of `DefaultHandleBackStrategy`, so the two never both accept
    // a key press. In other board states this strategy declines.
    return !current && (board == GameState::BOARD_PLAY || board == GameState::BOARD_PROGRESS);
}

bool GameHandleBackStrategy::handle(AnimationBuilder* builder, ModalNode*, DataHolder*) {
    if (ModalHelper::pushModal(getRoot(), builder, AnimationStep::MODAL_CHANGE,
                               getModalStack()->getModalNode(ModalId::MENU))) {
        builder->addAction(AnimationStep::MODAL_CHANGE, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::MENU_APPEAR));
    }
    return false;
}
