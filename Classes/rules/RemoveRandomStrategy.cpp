/*
 * Removes up to three random gems within a range of types. getCandidates defines the range,
 * condition uses it to refuse a board with nothing to take, and pickTargets uses its size to know
 * when to stop drawing. handle draws all targets before it removes the first, then gives each one
 * its own step and sound.
 */
#include "rules/RemoveRandomStrategy.h"

#include <algorithm>
#include <array>
#include <string>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "modals/ModalHelper.h"
#include "model/DeadEnd.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "rules/BonusHelper.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "services/AudioEffect.h"

namespace {

/// Only gems above this type are taken: the board's smallest ones are no loss.
constexpr int LOWEST_EXCLUDED_TYPE = 1;

}  // namespace

RemoveRandomStrategy* RemoveRandomStrategy::create(RootNode* root) {
    return engine::Create::object<RemoveRandomStrategy>(root);
}

std::vector<Crystal*> RemoveRandomStrategy::getCandidates(const GameState* state) {
    // Both bounds are excluded: with a fame value of 5 the types 2, 3 and 4 qualify, and with a
    // value of 2 none do.
    return state->getGrid()->getCrystalsInType(LOWEST_EXCLUDED_TYPE,
                                               state->getFame()->getCurrentValue());
}

bool RemoveRandomStrategy::condition(Bonus* bonus, DataHolder* holder) {
    return !getCandidates(getGameState()).empty() && BonusStrategy::condition(bonus, holder);
}

std::vector<Crystal*> RemoveRandomStrategy::pickTargets() const {
    const GameState* state = getGameState();
    // Five candidates give 3, two give 2, and none gives 0, in which case the loop below never
    // starts.
    const std::size_t wanted = std::min<std::size_t>(COUNT, getCandidates(state).size());
    // Draw until enough different gems are in: with three or more candidates this is the
    // board's draw as it always was, and with fewer it still ends, with all of them.
    std::vector<Crystal*> targets;
    while (targets.size() < wanted) {
        // The bounds have to match those in getCandidates. If the draw covered fewer gems than
        // were counted, the loop could wait for one that never comes.
        Crystal* drawn = state->getGrid()->getRandomInType(LOWEST_EXCLUDED_TYPE,
                                                           state->getFame()->getCurrentValue());
        // A gem drawn twice is dropped and the loop draws again: draws of A, A, B, C take four
        // rounds to give three targets.
        if (drawn && std::find(targets.begin(), targets.end(), drawn) == targets.end()) {
            targets.push_back(drawn);
        }
    }
    return targets;
}

bool RemoveRandomStrategy::handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) {
    static const std::array<int, COUNT> steps = {
        AnimationStep::REMOVE_FIRST, AnimationStep::REMOVE_SECOND, AnimationStep::REMOVE_THIRD};
    static const std::array<std::string, COUNT> sounds = {AudioEffect::CRYSTAL_REMOVE_1,
                                                          AudioEffect::CRYSTAL_REMOVE_2,
                                                          AudioEffect::CRYSTAL_REMOVE_3};

    GameState* state = getGameState();
    AnalyticHelper::logGameStateEvent(state, AnalyticCategory::BONUS, AnalyticEvent::USE_RANDOM);
    ModalHelper::popModal(getRoot(), builder, AnimationStep::BONUS_MODAL_CLOSE);
    state->getDeadEnd()->setActive(false);
    BonusHelper::pay(getRoot(), builder, AnimationStep::TARGETS_MARK, bonus, holder);

    // Held: the grid lets go of each gem as it is removed.
    std::vector<engine::RefPtr<Crystal>> targets;
    for (Crystal* target : pickTargets()) {
        targets.emplace_back(target);
    }
    // The index stays inside steps and sounds because pickTargets stops at COUNT, the size of both
    // arrays. All marks share one step, while the removals follow one another.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        BonusHelper::markCrystal(getRoot(), builder, AnimationStep::TARGETS_MARK, targets[i].get());
        BonusHelper::removeCrystal(getRoot(), builder, steps[i], targets[i].get(), sounds[i],
                                   holder);
    }
    return true;
}
