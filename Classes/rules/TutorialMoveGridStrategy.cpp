#include "rules/TutorialMoveGridStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "rules/DefaultMoveGridStrategy.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "shell/PlatformDirector.h"

TutorialMoveGridStrategy* TutorialMoveGridStrategy::create(RootNode* root) {
    return engine::Create::object<TutorialMoveGridStrategy>(root);
}

bool TutorialMoveGridStrategy::condition(engine::Vec2*, DataHolder*) {
    const int state = getGameState()->getTutorialState();
    return state == GameState::TUTORIAL_NEW || state == GameState::TUTORIAL_SWIPED_LEFT ||
           state == GameState::TUTORIAL_SWIPED_RIGHT;
}

bool TutorialMoveGridStrategy::handle(AnimationBuilder*, engine::Vec2* swipe, DataHolder*) {
    GameState* state = getGameState();
    const int tutorial = state->getTutorialState();
    if (swipe && swipe->length() >= DefaultMoveGridStrategy::MIN_SWIPE_LENGTH) {
        const bool horizontal = DefaultMoveGridStrategy::isHorizontal(*swipe);
        if (tutorial == GameState::TUTORIAL_NEW && horizontal) {
            const bool left = DefaultMoveGridStrategy::getDirection(*swipe).x < 0;
            state->setTutorialState(left ? GameState::TUTORIAL_SWIPED_LEFT
                                         : GameState::TUTORIAL_SWIPED_RIGHT);
            PlatformDirector::getInstance()->logEvent(AnalyticCategory::TUTORIAL,
                                                      AnalyticEvent::COMPLETE_HORIZONTAL_SWIPE);
            return true;
        }
        if (tutorial != GameState::TUTORIAL_NEW && !horizontal) {
            state->setTutorialState(GameState::TUTORIAL_SWIPED_VERTICAL);
            PlatformDirector::getInstance()->logEvent(AnalyticCategory::TUTORIAL,
                                                      AnalyticEvent::COMPLETE_VERTICAL_SWIPE);
            return true;
        }
    }
    // The wrong swipe: nothing moves.
    return false;
}
