/*
 * Carries out the shared parts of a bonus: pricing, paying, removing a gem, marking a gem and
 * ending a choice of targets. The model (the power's amount, the grid and the target sets) changes
 * straight away, while the builder only receives actions to play later at the given step. That
 * split lets the functions run with a null builder: the model still changes and nothing is shown.
 * Callers go through canPay before pay, and removeCrystal then returns power in a separate update.
 */
#include "rules/BonusHelper.h"

#include "action/AnimationBuilder.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "model/Bonus.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/Power.h"
#include "nodes/CrystalNode.h"
#include "nodes/DisablerNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/SelectorNode.h"
#include "rules/PowerHelper.h"
#include "services/PlayAudioAction.h"
#include "shell/RootNode.h"

namespace {

/// The pause between a gem leaving the board and its power reaching the counters.
constexpr float REFUND_DELAY = 0.2f;

// Marks are found by cell, not by gem, so the cell must be known while the gem is still on the
// grid. Answers null without a board node.
SelectorNode* getSelector(RootNode* root, const engine::Vec2& cell) {
    GridNode* board = root->getGameStateNode()->getGridNode();
    return board ? board->getSelectorNode(GridNode::convertToChildTag(cell)) : nullptr;
}

}  // namespace

namespace BonusHelper {

int getPrice(const GameState* state, const Bonus* bonus) {
    return state && bonus ? state->getPower()->getReducedCost(bonus->getCost()) : 0;
}

// The null test has to be repeated here: getPrice answers 0 for a missing bonus, and any amount
// from 0 up would cover that. With a cost of 20 the price is 10, so a power of 10 is enough and 9
// is not.
bool canPay(const GameState* state, const Bonus* bonus) {
    return state && bonus && state->getPower()->getAmount() >= getPrice(state, bonus);
}

int pay(RootNode* root, AnimationBuilder* builder, int step, const Bonus* bonus,
        DataHolder* holder) {
    Power* power = root->getGameState()->getPower();
    // The same price is used for the model, the counters and the answer. A power of 30 and a cost
    // of 20 give a price of 10: the amount becomes 20 and the counters are given -10.
    const int price = getPrice(root->getGameState(), bonus);
    // Every rule asks `canPay` first, so the amount never drops below nothing.
    power->addAmount(-price);
    if (builder) {
        builder->addAction(step, root->getGameStateNode(),
                           PowerHelper::initUpdateAmountAction(root, holder, -price));
    }
    return price;
}

int removeCrystal(RootNode* root, AnimationBuilder* builder, int step, Crystal* crystal,
                  const std::string& sound, DataHolder* holder) {
    GameState* state = root->getGameState();
    Grid* grid = state->getGrid();
    Power* power = state->getPower();
    // The position, and the selector found through it, are looked up before the gem leaves the
    // grid, because afterwards the grid no longer holds the gem to locate.
    const engine::Vec2 cell = grid->getPosition(crystal);
    GridNode* board = root->getGameStateNode()->getGridNode();
    CrystalNode* node = board ? board->getCrystalNode(crystal->getId()) : nullptr;
    SelectorNode* selector = getSelector(root, cell);

    // Types count from 0, so the 1 added gives even the lowest type a refund. Type 3 passes 4 and,
    // doubled, gives back 8.
    const int refund = power->getBoostedAmount(crystal->getType() + 1);
    power->addAmount(refund);
    grid->removeCrystal(crystal, cell);  // the node keeps the gem alive until it leaves

    if (builder) {
        builder->addAction(step, root->getGameStateNode(),
                           engine::Sequence::create({
                               PlayAudioAction::create(sound),
                               selector ? SelectorNode::initDisappearAction(selector) : nullptr,
                               node ? CrystalNode::initDisappearAction(node) : nullptr,
                               node ? CrystalNode::initRemoveAction(node) : nullptr,
                               engine::DelayTime::create(REFUND_DELAY),
                               PowerHelper::initUpdateAmountAction(root, holder, refund),
                           }));
    }
    return refund;
}

void markCrystal(RootNode* root, AnimationBuilder* builder, int step, const Crystal* crystal) {
    SelectorNode* selector =
        getSelector(root, root->getGameState()->getGrid()->getPosition(crystal));
    // Marking touches no model state, so without a builder or a selector this does nothing.
    if (builder && selector) {
        builder->addAction(step, selector, SelectorNode::initAppearAction(selector));
    }
}

void clearTargets(RootNode* root, AnimationBuilder* builder, int step) {
    GameState* state = root->getGameState();
    GridNode* board = root->getGameStateNode()->getGridNode();
    // The fading has to be queued before the sets are emptied below, since this loop reads the
    // blocked gems from one of them. Clearing happens even when there is no builder or board.
    for (const Crystal* blocked : state->getDisabledTargets()) {
        const int key = GridNode::convertToChildTag(state->getGrid()->getPosition(blocked));
        DisablerNode* disabler = board ? board->getDisablerNode(key) : nullptr;
        if (builder && disabler) {
            builder->addAction(step, disabler, disabler->initDisappearAction());
        }
    }
    state->clearSelectTargets();
    state->clearDisabledTargets();
}

}  // namespace BonusHelper
