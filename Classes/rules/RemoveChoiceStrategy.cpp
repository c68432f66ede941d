/*
 * Sets up a choice without carrying it out. The limit and the panel id stored in the state are
 * what RemoveSelectCrystalStrategy later checks before it pays and removes.
 */
#include "rules/RemoveChoiceStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "model/GameState.h"
#include "nodes/AdviceNode.h"
#include "nodes/GameStateNode.h"
#include "rules/SelectCrystalStrategy.h"

RemoveChoiceStrategy* RemoveChoiceStrategy::create(RootNode* root) {
    return engine::Create::object<RemoveChoiceStrategy>(root);
}

bool RemoveChoiceStrategy::handle(AnimationBuilder* builder, Bonus*, DataHolder*) {
    GameState* state = getGameState();
    state->setBoardState(GameState::BOARD_CHOOSING);
    state->setTargetsLimit(COUNT);
    state->setTargetsModal(ModalId::DEAD_END);
    ModalHelper::popModal(getRoot(), builder, AnimationStep::BONUS_MODAL_CLOSE);
    AdviceNode* advice = getGameStateNode()->getAdviceNode();
    // Without a builder or an advice node the choice still starts, only without the text.
    if (builder && advice) {
        builder->addAction(AnimationStep::ADVICE_APPEAR, advice,
                           advice->initAppearAction(SelectCrystalStrategy::buildAdvice(COUNT)));
    }
    return true;
}
