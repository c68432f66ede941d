/*
 * Takes the grid's best gem off the board for the bonus's price. handle settles on the target
 * first, then ends the dead end and leaves paying, marking and removing to BonusHelper. Timing on
 * screen follows the step given to each call: payment and mark share TARGETS_MARK, and the removal
 * has REMOVE_FIRST.
 */
#include "rules/RemoveBestStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "rules/BonusHelper.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "services/AudioEffect.h"

RemoveBestStrategy* RemoveBestStrategy::create(RootNode* root) {
    return engine::Create::object<RemoveBestStrategy>(root);
}

bool RemoveBestStrategy::condition(Bonus* bonus, DataHolder* holder) {
    return getGameState()->getGrid()->getBestCrystal() && BonusStrategy::condition(bonus, holder);
}

bool RemoveBestStrategy::handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) {
    GameState* state = getGameState();
    AnalyticHelper::logGameStateEvent(state, AnalyticCategory::BONUS, AnalyticEvent::USE_BEST);
    // Held: the grid lets go of the gem, and the node may have left before the walk ends.
    engine::RefPtr<Crystal> best = state->getGrid()->getBestCrystal();
    state->getDeadEnd()->setActive(false);

    // Paid before removeCrystal is called, so the price is dealt with before the gem's own power
    // is given back.
    BonusHelper::pay(getRoot(), builder, AnimationStep::TARGETS_MARK, bonus, holder);
    ModalHelper::popModal(getRoot(), builder, AnimationStep::BONUS_MODAL_CLOSE);
    BonusHelper::markCrystal(getRoot(), builder, AnimationStep::TARGETS_MARK, best.get());
    BonusHelper::removeCrystal(getRoot(), builder, AnimationStep::REMOVE_FIRST, best.get(),
                               AudioEffect::CRYSTAL_REMOVE_1, holder);
    return true;
}
