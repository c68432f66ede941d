/*
 * Opens the modal whose id was given to init(), provided the board is in play and the tutorial
 * allows bonus groups.
 */
#include "rules/HandleBonusGroupStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "modals/ModalHelper.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"
#include "tutorial/TutorialHelper.h"

bool HandleBonusGroupStrategy::init(RootNode* root, int modalId) {
    if (!SimpleActionStrategy::init(root)) {
        return false;
    }
    // Just the id is kept; the modal's node is looked up in the stack when the action is handled.
    modalId_ = modalId;
    return true;
}

bool HandleBonusGroupStrategy::condition(DataHolder*) {
    return getGameState()->getBoardState() == GameState::BOARD_PLAY &&
           TutorialHelper::allowsBonusGroups(getRoot());
}

bool HandleBonusGroupStrategy::handle(AnimationBuilder* builder, DataHolder*) {
    constexpr int step = AnimationStep::MODAL_CHANGE;
    // The sound goes with a successful push, in the same step. A refused push stays silent and
    // still returns true.
    if (ModalHelper::pushModal(getRoot(), builder, step, getModalStack()->getModalNode(modalId_))) {
        builder->addAction(step, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::MENU_APPEAR));
    }
    return true;
}
