/*
 * Trades a bonus's price for its boosted power once the group is active. The condition adds the
 * group's state to the inherited price check, and the handler then closes the panel, pays, adds
 * the gain and corrects the spent power recorded in the holder.
 */
#include "rules/CheatEventStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "model/CheatBonusGroup.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "rules/BonusHelper.h"
#include "rules/PowerHelper.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticHelper.h"

CheatEventStrategy* CheatEventStrategy::create(RootNode* root) {
    return engine::Create::object<CheatEventStrategy>(root);
}

bool CheatEventStrategy::condition(Bonus* bonus, DataHolder* holder) {
    // The inherited check also rejects a null bonus, which handle relies on when it dereferences
    // it.
    return getGameState()->getCheatBonusGroup()->isActive() &&
           BonusStrategy::condition(bonus, holder);
}

bool CheatEventStrategy::handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) {
    GameState* state = getGameState();
    AnalyticHelper::logGameStateEvent(state, AnalyticCategory::BONUS,
                                      AnalyticHelper::bonusTypeToEvent(bonus->getType()));
    ModalHelper::popModal(getRoot(), builder, AnimationStep::MODAL_CHANGE);
    BonusHelper::pay(getRoot(), builder, AnimationStep::POWER_UPDATE, bonus, holder);

    Power* power = state->getPower();
    // Paying comes first, so the counters show the loss and then the gain as two updates of the
    // same step.
    const int gain = power->getBoostedAmount(bonus->getAmount());
    power->addAmount(gain);
    if (builder) {
        builder->addAction(AnimationStep::POWER_UPDATE, getGameStateNode(),
                           PowerHelper::initUpdateAmountAction(getRoot(), holder, gain));
    }
    // The price just paid is the power spent of this request; taking the whole progress off
    // leaves the thriftbox at that price once the request is collected.
    if (holder) {
        // With a price of 10 and a progress of 50, the recorded 10 becomes -40, and 50 - 40 leaves
        // 10.
        holder->incIntData(DataKey::POWER_SPENT, -state->getCheatBonusGroup()->getProgress());
    }
    return true;
}
