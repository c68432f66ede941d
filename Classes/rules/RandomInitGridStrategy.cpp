/*
 * Fills a new level's board by drawing two gems first and queuing their appearance second. Both
 * use the BOARD_APPEAR step, each keyed on its own node, so they show together. The tutorial state
 * is read twice: condition refuses TUTORIAL_NEW, and handle adds the first explanation screen in
 * TUTORIAL_SWIPED_VERTICAL.
 */
#include "rules/RandomInitGridStrategy.h"

#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/GridHelper.h"
#include "rules/NewCrystals.h"
#include "services/AudioEffect.h"
#include "tutorial/TutorialHelper.h"

RandomInitGridStrategy* RandomInitGridStrategy::create(RootNode* root) {
    return engine::Create::object<RandomInitGridStrategy>(root);
}

bool RandomInitGridStrategy::condition(DataHolder*) {
    return getGameState()->getTutorialState() != GameState::TUTORIAL_NEW;
}

bool RandomInitGridStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    // One after the other, so the second gem's cell is drawn from the cells still free.
    CrystalNode* first = GridHelper::addRandomCrystal(getRoot());
    CrystalNode* second = GridHelper::addRandomCrystal(getRoot());
    NewCrystals::show(builder, AnimationStep::BOARD_APPEAR, first, holder);
    NewCrystals::show(builder, AnimationStep::BOARD_APPEAR, second, holder);
    // One sound serves both gems. It is fixed here and does not look up the holder's APPEAR_SOUND.
    NewCrystals::playSound(builder, AnimationStep::BOARD_APPEAR, getGameStateNode(),
                           AudioEffect::CRYSTAL_APPEAR_1);
    // The first board after the forced swipes opens the explanation screens.
    if (getGameState()->getTutorialState() == GameState::TUTORIAL_SWIPED_VERTICAL) {
        TutorialHelper::addAppearAction(getRoot(), builder, AnimationStep::TUTORIAL_APPEAR,
                                        TutorialHelper::getFirstTutorialScreenForState(
                                            getRoot(), GameState::TUTORIAL_SWIPED_VERTICAL));
    }
    return true;
}
