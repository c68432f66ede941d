/*
 * Adds one gem in the best gem's column once the tutorial state says that a horizontal swipe was
 * made. TutorialMoveGridStrategy sets that state, and the move must have been applied to the grid
 * before this runs, because the column is read from where the best gem stands now. The model gets
 * the gem first; its appearance, the next tutorial screen and the sound are then queued as
 * separate animation steps.
 */
#include "rules/TutorialAddCrystallStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/Create.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/GridHelper.h"
#include "rules/NewCrystals.h"
#include "tutorial/TutorialHelper.h"

namespace {
constexpr float NEW_CRYSTAL_DELAY = 0.1f;
constexpr int TUTORIAL_CRYSTAL_TYPE = 1;
// One row under the opening gems, which TutorialInitGridStrategy puts in row 2. It is a float
// because it is used as a Vec2 coordinate.
constexpr float TUTORIAL_CRYSTAL_ROW = 1;
}  // namespace

TutorialAddCrystallStrategy* TutorialAddCrystallStrategy::create(RootNode* root) {
    return engine::Create::object<TutorialAddCrystallStrategy>(root);
}

bool TutorialAddCrystallStrategy::condition(DataHolder*) {
    // Both directions count, since the opening pair may be swiped to either side.
    const int tutorial = getGameState()->getTutorialState();
    return tutorial == GameState::TUTORIAL_SWIPED_LEFT ||
           tutorial == GameState::TUTORIAL_SWIPED_RIGHT;
}

bool TutorialAddCrystallStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    Grid* grid = getGameState()->getGrid();
    Crystal* best = grid->getBestCrystal();
    if (!best) {
        return true;  // no gem to stand below (a save edited by hand); add none
    }
    // Only the column is taken from the best gem: if it stands at (3, 2), the new gem goes to (3,
    // 1).
    const engine::Vec2 cell = grid->getPosition(best);
    CrystalNode* node =
        GridHelper::addCrystal(getRoot(), {cell.x, TUTORIAL_CRYSTAL_ROW}, TUTORIAL_CRYSTAL_TYPE);
    builder->addAction(AnimationStep::NEW_CRYSTAL_DELAY, this,
                       engine::DelayTime::create(NEW_CRYSTAL_DELAY));
    NewCrystals::show(builder, AnimationStep::NEW_CRYSTAL_APPEAR, node, holder);
    // The screen that says the two gems were joined, pointing at the side they went to.
    TutorialHelper::addAppearAction(getRoot(), builder, AnimationStep::TUTORIAL_APPEAR,
                                    TutorialHelper::getFirstTutorialScreenForState(
                                        getRoot(), getGameState()->getTutorialState()));
    NewCrystals::playSound(builder, AnimationStep::NEW_CRYSTAL_APPEAR, getGameStateNode(),
                           NewCrystals::appearSound(holder));
    return true;
}
