/*
 * Keeps swipes in step with the tutorial: condition() drops out once the stored state is
 * TUTORIAL_FINISHED, and until then handle() decides by the current screen's tag, read through
 * TutorialHelper.
 */
#include "tutorial/CheckTutorialStateStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialScreen.h"

CheckTutorialStateStrategy* CheckTutorialStateStrategy::create(RootNode* root) {
    return engine::Create::object<CheckTutorialStateStrategy>(root);
}

bool CheckTutorialStateStrategy::condition(engine::Vec2*, DataHolder*) {
    return getGameState()->getTutorialState() != GameState::TUTORIAL_FINISHED;
}

bool CheckTutorialStateStrategy::handle(AnimationBuilder*, engine::Vec2*, DataHolder*) {
    return TutorialScreen::isSwipeScreen(TutorialHelper::getCurrentScreenTag(getRoot()));
}
