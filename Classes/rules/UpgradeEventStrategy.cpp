/*
 * Opens the choice of gems for an upgrade bonus by writing the board state, the number of picks
 * and the panel's id into the game state. SelectCrystalStrategy then works from the limit and the
 * blocked gems, and UpgradeSelectCrystalStrategy recognises its own choice by the panel's id.
 */
#include "rules/UpgradeEventStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/UpgradeBonusGroup.h"
#include "nodes/AdviceNode.h"
#include "nodes/DisablerNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "rules/SelectCrystalStrategy.h"

UpgradeEventStrategy* UpgradeEventStrategy::create(RootNode* root) {
    return engine::Create::object<UpgradeEventStrategy>(root);
}

int UpgradeEventStrategy::getTargetsCount(int bonusType) {
    // With UPGRADE_1 at 7, bonus 8 gives 8 - 7 + 1 = 2 gems. Bonus 6 gives 0 and bonus 10 gives 4,
    // which is out of range and becomes 0 too.
    const int count = bonusType - UpgradeBonusGroup::UPGRADE_1 + 1;
    return count >= 1 && count <= 3 ? count : 0;
}

bool UpgradeEventStrategy::condition(Bonus* bonus, DataHolder* holder) {
    return getGameState()->getUpgradeBonusGroup()->isActive() &&
           BonusStrategy::condition(bonus, holder);
}

bool UpgradeEventStrategy::handle(AnimationBuilder* builder, Bonus* bonus, DataHolder*) {
    GameState* state = getGameState();
    GameStateNode* screen = getGameStateNode();
    const int count = getTargetsCount(bonus->getType());
    state->setBoardState(GameState::BOARD_CHOOSING);
    state->setTargetsLimit(count);
    state->setTargetsModal(ModalId::UPGRADE_BONUS);
    ModalHelper::popModal(getRoot(), builder, AnimationStep::MODAL_CHANGE);
    AdviceNode* advice = screen->getAdviceNode();
    if (builder && advice) {
        builder->addAction(AnimationStep::ADVICE_APPEAR, advice,
                           advice->initAppearAction(SelectCrystalStrategy::buildAdvice(count)));
    }
    const Grid* grid = state->getGrid();
    const Crystal* best = grid->getBestCrystal();
    // On a board without gems there is no best type to block, yet the choice has already been
    // opened above.
    if (!best) {
        return true;
    }
    // Every gem of the top type is blocked, not just the one returned: with two gems of type 5 as
    // the best, both are refused by SelectCrystalStrategy.
    for (Crystal* blocked : grid->getCrystalsByType(best->getType())) {
        state->addDisabledTarget(blocked);
        // The mark belongs to the cell and is optional; the entry in the disabled list is what
        // stops the pick.
        DisablerNode* disabler = screen->getGridNode()->getDisablerNode(
            GridNode::convertToChildTag(grid->getPosition(blocked)));
        if (builder && disabler) {
            builder->addAction(AnimationStep::ADVICE_APPEAR, disabler,
                               disabler->initAppearAction());
        }
    }
    return true;
}
