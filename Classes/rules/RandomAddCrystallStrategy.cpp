/*
 * Adds one gem to the grid, then queues its appearance behind a short wait. The wait has a step of
 * its own, NEW_CRYSTAL_DELAY, while the gem and its sound share NEW_CRYSTAL_APPEAR, so both are
 * held back together.
 */
#include "rules/RandomAddCrystallStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/GridHelper.h"
#include "rules/NewCrystals.h"

namespace {
constexpr float NEW_CRYSTAL_DELAY = 0.1f;
}

RandomAddCrystallStrategy* RandomAddCrystallStrategy::create(RootNode* root) {
    return engine::Create::object<RandomAddCrystallStrategy>(root);
}

bool RandomAddCrystallStrategy::condition(DataHolder*) {
    // No random gem follows the two sideways tutorial swipes; every other tutorial state lets the
    // rule run.
    const int tutorial = getGameState()->getTutorialState();
    return tutorial != GameState::TUTORIAL_SWIPED_LEFT &&
           tutorial != GameState::TUTORIAL_SWIPED_RIGHT;
}

bool RandomAddCrystallStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    CrystalNode* node = GridHelper::addRandomCrystal(getRoot());
    // Keyed on this strategy: a node that carries nothing else in the step.
    builder->addAction(AnimationStep::NEW_CRYSTAL_DELAY, this,
                       engine::DelayTime::create(NEW_CRYSTAL_DELAY));
    // A null node is skipped here and not counted, though the delay and the sound are queued all
    // the same.
    NewCrystals::show(builder, AnimationStep::NEW_CRYSTAL_APPEAR, node, holder);
    NewCrystals::playSound(builder, AnimationStep::NEW_CRYSTAL_APPEAR, getGameStateNode(),
                           NewCrystals::appearSound(holder));
    return true;
}
