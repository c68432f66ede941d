/*
 * Detects a board with no move left and opens the dead end panel for it. Either a free position or
 * a possible merge is enough to answer false and leave everything unchanged. Otherwise the model
 * is marked first, so the dead end is active whether or not the panel can be pushed.
 */
#include "rules/CheckDeadEndStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

CheckDeadEndStrategy* CheckDeadEndStrategy::create(RootNode* root) {
    return engine::Create::object<CheckDeadEndStrategy>(root);
}

bool CheckDeadEndStrategy::handle(AnimationBuilder* builder, DataHolder*) {
    const Grid* grid = getGameState()->getGrid();
    if (grid->hasAvailablePosition() || grid->hasAvailableMerge()) {
        return false;
    }
    getGameState()->getDeadEnd()->setActive(true);
    // The sound depends on the push succeeding, so it does not play without its panel.
    if (ModalHelper::pushModal(getRoot(), builder, AnimationStep::DEAD_END_OPEN,
                               getModalStack()->getModalNode(ModalId::DEAD_END))) {
        builder->addAction(AnimationStep::DEAD_END_OPEN, getGameStateNode(),
                           PlayAudioAction::create(AudioEffect::DEAD_END_APPEAR));
    }
    return true;
}
