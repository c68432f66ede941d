/*
 * Completes an upgrade once the number of picks equals the limit set by UpgradeEventStrategy. It
 * returns the board to play, pays, and raises the type of each picked gem in the model, while the
 * builder, if there is one, receives the matching animations. Changes to the progress and the
 * counts of new gems go into the data holder as increments. The picks and the limit are read from
 * the game state throughout, so they are cleared last.
 */
#include "rules/UpgradeSelectCrystalStrategy.h"

#include <vector>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "engine/base/Random.h"
#include "modals/ModalId.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/UpgradeBonusGroup.h"
#include "nodes/AdviceNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/SelectorNode.h"
#include "rules/BonusHelper.h"
#include "rules/SelectCrystalStrategy.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticHelper.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

UpgradeSelectCrystalStrategy* UpgradeSelectCrystalStrategy::create(RootNode* root) {
    return engine::Create::object<UpgradeSelectCrystalStrategy>(root);
}

bool UpgradeSelectCrystalStrategy::init(RootNode* root) {
    if (!ActionStepStrategy::init(root)) {
        return false;
    }
    // Filled once here, so handle can draw an index from the array's size.
    mergeSounds_ = {AudioEffect::CRYSTAL_MERGE_1, AudioEffect::CRYSTAL_MERGE_2,
                    AudioEffect::CRYSTAL_MERGE_3, AudioEffect::CRYSTAL_MERGE_4};
    return true;
}

bool UpgradeSelectCrystalStrategy::condition(CrystalNode* node, DataHolder*) {
    const GameState* state = getGameState();
    // SelectCrystalStrategy has to handle the same tap first: it adds the pick that makes the two
    // numbers equal. The panel's id keeps choices opened by other panels out of this rule.
    return SelectCrystalStrategy::isBoardCrystal(getRoot(), node) &&
           state->getTargetsModal() == ModalId::UPGRADE_BONUS &&
           static_cast<int>(state->getSelectTargets().size()) == state->getTargetsLimit();
}

bool UpgradeSelectCrystalStrategy::handle(AnimationBuilder* builder, CrystalNode*,
                                          DataHolder* holder) {
    GameState* state = getGameState();
    GameStateNode* screen = getGameStateNode();
    UpgradeBonusGroup* master = state->getUpgradeBonusGroup();
    // The reverse of UpgradeEventStrategy::getTargetsCount: a limit of 2 gives 7 + 2 - 1 = 8, the
    // bonus that upgrades two gems.
    const Bonus* bonus =
        master->getBonus(UpgradeBonusGroup::UPGRADE_1 + state->getTargetsLimit() - 1);
    if (bonus) {
        AnalyticHelper::logGameStateEvent(state, AnalyticCategory::BONUS,
                                          AnalyticHelper::bonusTypeToEvent(bonus->getType()));
    }
    state->setBoardState(GameState::BOARD_PLAY);
    BonusHelper::pay(getRoot(), builder, AnimationStep::TARGETS_MARK, bonus, holder);
    if (holder) {
        // The holder takes a change, not a new value, so the whole present progress is entered as
        // negative: 12 becomes -12.
        holder->incIntData(DataKey::UPGRADE_PROGRESS, -master->getProgress());
    }
    AdviceNode* advice = screen->getAdviceNode();
    if (builder && advice) {
        builder->addAction(AnimationStep::ADVICE_DISAPPEAR, advice, advice->initDisappearAction());
    }

    GridNode* board = screen->getGridNode();
    for (Crystal* target : state->getSelectTargets()) {
        const int key = GridNode::convertToChildTag(state->getGrid()->getPosition(target));
        // Raised in place: the gem keeps its cell, id and node.
        target->setType(target->getType() + 1);
        // The type has been raised already, so a gem of type 3 is counted under NEW_CRYSTAL_BASE +
        // 4. Two such gems bring that count to 2.
        if (holder) {
            holder->incIntData(DataKey::NEW_CRYSTAL_BASE + target->getType(), 1);
        }
        // The rest of the loop is animation only; without a builder each remaining gem must still
        // be raised and counted.
        if (!builder) {
            continue;
        }
        if (SelectorNode* selector = board->getSelectorNode(key)) {
            builder->addAction(AnimationStep::TARGETS_CLEAR, selector,
                               SelectorNode::initDisappearAction(selector));
        }
        // The gem's node is found by id, while the selector above is found by cell tag; the
        // upgrade changes neither of them.
        if (CrystalNode* node = board->getCrystalNode(target->getId())) {
            builder->addAction(AnimationStep::REMOVE_FIRST, node, node->initMergeAnimationAction());
        }
    }
    if (builder) {
        // Drawn once outside the loop, so three upgraded gems still give a single sound. The index
        // runs from 0 to 3 for the four sounds.
        const int sound = engine::Random::uniformInt(0, static_cast<int>(mergeSounds_.size()) - 1);
        builder->addAction(AnimationStep::REMOVE_FIRST, screen,
                           PlayAudioAction::create(mergeSounds_[static_cast<std::size_t>(sound)]));
    }
    // Comes after the loop, which walks the state's list of picks, and after the limit has been
    // used to find the bonus.
    BonusHelper::clearTargets(getRoot(), builder, AnimationStep::TARGETS_CLEAR);
    return true;
}
