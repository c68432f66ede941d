/*
 * Handles the back key while targets are being chosen by undoing the choice in one pass. The game
 * state is switched back to play at once, while the fades of the advice and the marks and the
 * return of the panel are handed to the builder as steps. The target sets link the two: they
 * locate the marks, and are emptied once that is done.
 */
#include "modals/SelectHandleBackStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/AdviceNode.h"
#include "nodes/DisablerNode.h"
#include "nodes/GridNode.h"
#include "nodes/SelectorNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

SelectHandleBackStrategy* SelectHandleBackStrategy::create(RootNode* root) {
    return engine::Create::object<SelectHandleBackStrategy>(root);
}

bool SelectHandleBackStrategy::condition(ModalNode* current, DataHolder*) {
    return !current && getGameState()->getBoardState() == GameState::BOARD_CHOOSING;
}

bool SelectHandleBackStrategy::handle(AnimationBuilder* builder, ModalNode*, DataHolder*) {
    GameState* state = getGameState();
    GameStateNode* board = getGameStateNode();
    // From here on condition() no longer holds, so another back key does not undo the same choice
    // twice.
    state->setBoardState(GameState::BOARD_PLAY);

    AdviceNode* advice = board->getAdviceNode();
    builder->addAction(AnimationStep::ADVICE_DISAPPEAR, advice, advice->initDisappearAction());
    const Grid* grid = state->getGrid();
    GridNode* gridNode = board->getGridNode();
    for (const Crystal* target : state->getSelectTargets()) {
        // A mark is found through its target's grid position, turned into the child's tag; a
        // target without a mark is skipped.
        const int key = GridNode::convertToChildTag(grid->getPosition(target));
        if (SelectorNode* selector = gridNode->getSelectorNode(key)) {
            builder->addAction(AnimationStep::TARGETS_CLEAR, selector,
                               SelectorNode::initDisappearAction(selector));
        }
    }
    for (const Crystal* target : state->getDisabledTargets()) {
        const int key = GridNode::convertToChildTag(grid->getPosition(target));
        if (DisablerNode* disabler = gridNode->getDisablerNode(key)) {
            builder->addAction(AnimationStep::TARGETS_CLEAR, disabler,
                               disabler->initDisappearAction());
        }
    }
    // Must follow both loops, which read these sets to find the marks; cleared earlier, the marks
    // would stay on the board.
    state->clearSelectTargets();
    state->clearDisabledTargets();

    // The back key's request does not declare this step, so the panel comes back in its
    // first group, together with the advice going, before the marks fade.
    if (ModalHelper::pushModal(getRoot(), builder, AnimationStep::RESTORE_SCREEN,
                               getModalStack()->getModalNode(state->getTargetsModal()))) {
        // Sounds only if the push really opened a panel.
        builder->addAction(AnimationStep::RESTORE_SCREEN, board,
                           PlayAudioAction::create(AudioEffect::MENU_APPEAR));
    }
    return false;
}
