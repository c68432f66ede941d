/*
 * Ends the tutorial by moving the stored state from TUTORIAL_SWIPED_VERTICAL to TUTORIAL_FINISHED,
 * then logs the final step.
 */
#include "tutorial/CompleteTutorialStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialScreen.h"

CompleteTutorialStrategy* CompleteTutorialStrategy::create(RootNode* root) {
    return engine::Create::object<CompleteTutorialStrategy>(root);
}

// The tag alone would not do: a faded screen stays current, so the state test is what keeps a
// later call from logging completion again.
bool CompleteTutorialStrategy::condition(DataHolder*) {
    return TutorialHelper::getCurrentScreenTag(getRoot()) == TutorialScreen::FINAL &&
           getGameState()->getTutorialState() == GameState::TUTORIAL_SWIPED_VERTICAL;
}

bool CompleteTutorialStrategy::handle(AnimationBuilder*, DataHolder*) {
    getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    AnalyticHelper::logEvent(AnalyticCategory::TUTORIAL, AnalyticEvent::COMPLETE_FINAL_STEP);
    return false;
}
