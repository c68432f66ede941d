/*
 * Fills the board for the state TUTORIAL_NEW with two equal gems and queues their appearance, one
 * sound and the greeting screen. The state is left as it is, so TutorialMoveGridStrategy finds
 * TUTORIAL_NEW when the first swipe comes.
 */
#include "rules/TutorialInitGridStrategy.h"

#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/GridHelper.h"
#include "rules/NewCrystals.h"
#include "services/AudioEffect.h"
#include "tutorial/TutorialHelper.h"

TutorialInitGridStrategy* TutorialInitGridStrategy::create(RootNode* root) {
    return engine::Create::object<TutorialInitGridStrategy>(root);
}

bool TutorialInitGridStrategy::condition(DataHolder*) {
    return getGameState()->getTutorialState() == GameState::TUTORIAL_NEW;
}

bool TutorialInitGridStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    // Equal types in neighbouring columns of one row are what let a swipe to the left or to the
    // right join them. TutorialAddCrystallStrategy counts on row 2 as well, as it adds its gem in
    // row 1.
    CrystalNode* left = GridHelper::addCrystal(getRoot(), {1, 2}, 0);
    CrystalNode* right = GridHelper::addCrystal(getRoot(), {2, 2}, 0);
    NewCrystals::show(builder, AnimationStep::BOARD_APPEAR, left, holder);
    NewCrystals::show(builder, AnimationStep::BOARD_APPEAR, right, holder);
    NewCrystals::playSound(builder, AnimationStep::BOARD_APPEAR, getGameStateNode(),
                           AudioEffect::CRYSTAL_APPEAR_1);
    // The greeting, once the board has come in; the screen after it asks for the swipe.
    TutorialHelper::addAppearAction(
        getRoot(), builder, AnimationStep::RESTORE_SCREEN,
        TutorialHelper::getFirstTutorialScreenForState(getRoot(), GameState::TUTORIAL_NEW));
    return true;
}
