/*
 * Toggles one gem in the state's list of picks for each tap on the board. The model change is made
 * at once, while marks and sounds are only queued on the builder, so a null builder still leaves a
 * correct list. The list is compared with the targets limit to word the advice, and
 * UpgradeSelectCrystalStrategy compares the same two values to see that the choice is complete, so
 * it has to run after the pick is recorded here.
 */
#include "rules/SelectCrystalStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/AdviceNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/SelectorNode.h"
#include "rules/BonusHelper.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

SelectCrystalStrategy* SelectCrystalStrategy::create(RootNode* root) {
    return engine::Create::object<SelectCrystalStrategy>(root);
}

std::string SelectCrystalStrategy::buildAdvice(int count) {
    return "SELECT " + std::to_string(count) + " GEM" + (count == 1 ? "" : "S");
}

bool SelectCrystalStrategy::isBoardCrystal(const RootNode* root, const CrystalNode* node) {
    // The parent is tested here because the grandparent is read through it below.
    if (!root || !node || !node->getCrystal() || !node->getParent()) {
        return false;
    }
    const GridNode* board = root->getGameStateNode()->getGridNode();
    return board && node->getParent()->getParent() == board;
}

bool SelectCrystalStrategy::condition(CrystalNode* node, DataHolder*) {
    return isBoardCrystal(getRoot(), node);
}

bool SelectCrystalStrategy::handle(AnimationBuilder* builder, CrystalNode* node, DataHolder*) {
    GameState* state = getGameState();
    Crystal* crystal = node->getCrystal();
    if (state->containDisabledTarget(crystal)) {
        return true;  // the bonus may not take this gem
    }
    GameStateNode* screen = getGameStateNode();
    if (state->containSelectTarget(crystal)) {
        // Selectors are found by the tag of the cell, not by the gem, so the gem's grid position
        // is converted first.
        const int key = GridNode::convertToChildTag(state->getGrid()->getPosition(crystal));
        SelectorNode* selector = screen->getGridNode()->getSelectorNode(key);
        if (builder && selector) {
            builder->addAction(AnimationStep::TARGETS_CLEAR, selector,
                               SelectorNode::initDisappearAction(selector));
        }
        if (builder) {
            builder->addAction(AnimationStep::TARGETS_CLEAR, screen,
                               PlayAudioAction::create(AudioEffect::CRYSTAL_UNSELECT));
        }
        state->eraseSelectTarget(crystal);
    } else {
        BonusHelper::markCrystal(getRoot(), builder, AnimationStep::TARGETS_MARK, crystal);
        if (builder) {
            builder->addAction(AnimationStep::TARGETS_MARK, screen,
                               PlayAudioAction::create(AudioEffect::CRYSTAL_SELECT));
        }
        state->addSelectTarget(crystal);
    }
    // Counted after the list has changed: with a limit of 3, a first pick leaves 2 and the advice
    // reads "SELECT 2 GEMS"; letting it go gives 3 again. At 0 the text is left alone.
    const int wanted =
        state->getTargetsLimit() - static_cast<int>(state->getSelectTargets().size());
    if (wanted > 0 && screen->getAdviceNode()) {
        screen->getAdviceNode()->updateAdvice(buildAdvice(wanted));
    }
    return true;
}
