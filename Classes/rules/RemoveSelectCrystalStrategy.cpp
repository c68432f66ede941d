/*
 * Completes the player's own choice of gems once enough are selected. condition waits for the full
 * number of targets picked for the dead-end panel; handle then returns the board to play, ends the
 * dead end, pays, hides the advice and removes the gems. The targets live in the game state, so
 * handle works from a copy and clears the original last.
 */
#include "rules/RemoveSelectCrystalStrategy.h"

#include <array>
#include <string>
#include <vector>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalId.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "nodes/AdviceNode.h"
#include "nodes/GameStateNode.h"
#include "rules/BonusHelper.h"
#include "rules/RemoveChoiceStrategy.h"
#include "rules/SelectCrystalStrategy.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "services/AudioEffect.h"

RemoveSelectCrystalStrategy* RemoveSelectCrystalStrategy::create(RootNode* root) {
    return engine::Create::object<RemoveSelectCrystalStrategy>(root);
}

bool RemoveSelectCrystalStrategy::condition(CrystalNode* node, DataHolder*) {
    const GameState* state = getGameState();
    // The panel id keeps this rule apart from choices started by another panel. With a limit of 3,
    // two selected targets fail the last test and three pass.
    return SelectCrystalStrategy::isBoardCrystal(getRoot(), node) &&
           state->getTargetsModal() == ModalId::DEAD_END &&
           static_cast<int>(state->getSelectTargets().size()) == state->getTargetsLimit();
}

bool RemoveSelectCrystalStrategy::handle(AnimationBuilder* builder, CrystalNode*,
                                         DataHolder* holder) {
    static const std::array<int, RemoveChoiceStrategy::COUNT> steps = {
        AnimationStep::REMOVE_FIRST, AnimationStep::REMOVE_SECOND, AnimationStep::REMOVE_THIRD};
    static const std::array<std::string, RemoveChoiceStrategy::COUNT> sounds = {
        AudioEffect::CRYSTAL_REMOVE_1, AudioEffect::CRYSTAL_REMOVE_2,
        AudioEffect::CRYSTAL_REMOVE_3};

    GameState* state = getGameState();
    GameStateNode* screen = getGameStateNode();
    AnalyticHelper::logGameStateEvent(state, AnalyticCategory::BONUS, AnalyticEvent::USE_CHOICE);
    state->setBoardState(GameState::BOARD_PLAY);
    state->getDeadEnd()->setActive(false);
    // This rule is given a gem's node and not a bonus, so the price is looked up from the dead
    // end. Payment happens only here, after the last pick.
    BonusHelper::pay(getRoot(), builder, AnimationStep::TARGETS_MARK,
                     state->getDeadEnd()->getBonus(DeadEnd::REMOVE_CHOICE), holder);
    if (builder && screen->getAdviceNode()) {
        builder->addAction(AnimationStep::ADVICE_DISAPPEAR, screen->getAdviceNode(),
                           screen->getAdviceNode()->initDisappearAction());
    }

    // Held: the grid lets go of each gem as it is removed.
    const std::vector<engine::RefPtr<Crystal>> targets(state->getSelectTargets().begin(),
                                                       state->getSelectTargets().end());
    // The second bound protects the arrays, which hold three entries: with four targets only the
    // first three would be removed.
    for (std::size_t i = 0; i < targets.size() && i < steps.size(); ++i) {
        BonusHelper::removeCrystal(getRoot(), builder, steps[i], targets[i].get(), sounds[i],
                                   holder);
    }
    // Left full, the list would still match the limit and condition could pass again on a later
    // tap.
    BonusHelper::clearTargets(getRoot(), builder, AnimationStep::TARGETS_CLEAR);
    return true;
}
