/*
 * Takes two totals out of the request's data holder and passes them, when not zero, to
 * BonusGroupHelper with the matching model group and board node. The strategies that earn points
 * add to the same holder, so this one has to run after them.
 */
#include "rules/CollectBonusGroupProgressStrategy.h"

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "rules/BonusGroupHelper.h"

CollectBonusGroupProgressStrategy* CollectBonusGroupProgressStrategy::create(RootNode* root) {
    return engine::Create::object<CollectBonusGroupProgressStrategy>(root);
}

bool CollectBonusGroupProgressStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    // Without a holder there are no totals to read, and the step still succeeds.
    if (holder) {
        collectCheat(builder, holder);
        collectUpgrade(builder, holder);
    }
    return true;
}

void CollectBonusGroupProgressStrategy::collectCheat(AnimationBuilder* builder,
                                                     DataHolder* holder) const {
    const int spent = holder->getIntData(DataKey::POWER_SPENT, 0);
    // Zero also stands for an absent key, so a request that spent nothing leaves the group alone.
    if (spent != 0) {
        BonusGroupHelper::addBonusGroupProgress(
            getGameState()->getCheatBonusGroup(), getGameStateNode()->getCheatBonusNode(), builder,
            spent, holder->getBoolData(DataKey::COMPLIMENT_SHOWN, false));
    }
}

void CollectBonusGroupProgressStrategy::collectUpgrade(AnimationBuilder* builder,
                                                       DataHolder* holder) const {
    // The sum of what the swipe and a win have added under this key.
    const int points = holder->getIntData(DataKey::UPGRADE_PROGRESS, 0);
    if (points != 0) {
        BonusGroupHelper::addBonusGroupProgress(
            getGameState()->getUpgradeBonusGroup(), getGameStateNode()->getUpgradeBonusNode(),
            builder, points, holder->getBoolData(DataKey::COMPLIMENT_SHOWN, false));
    }
}
