/*
 * Filters swipes by the tutorial state and moves that state forward: TUTORIAL_NEW goes to one of
 * the two horizontal states, and either of these goes to TUTORIAL_SWIPED_VERTICAL, where the
 * condition no longer holds. The decision is made in takeSwipe, and its result is both the return
 * value of handle and the choice between dismissing a screen and showing one again.
 */
#include "rules/TutorialMoveGridStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "rules/DefaultMoveGridStrategy.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialNode.h"

TutorialMoveGridStrategy* TutorialMoveGridStrategy::create(RootNode* root) {
    return engine::Create::object<TutorialMoveGridStrategy>(root);
}

bool TutorialMoveGridStrategy::condition(engine::Vec2*, DataHolder*) {
    const int state = getGameState()->getTutorialState();
    return state == GameState::TUTORIAL_NEW || state == GameState::TUTORIAL_SWIPED_LEFT ||
           state == GameState::TUTORIAL_SWIPED_RIGHT;
}

bool TutorialMoveGridStrategy::handle(AnimationBuilder* builder, engine::Vec2* swipe, DataHolder*) {
    // Read before takeSwipe, which may advance the state. The value is used only for a refused
    // swipe, and a refusal leaves the state unchanged.
    const int state = getGameState()->getTutorialState();
    const bool taken = swipe && takeSwipe(*swipe);
    TutorialNode* node = TutorialHelper::getTutorialNode(getRoot());
    // Without a node or a builder there is nothing to animate, but the swipe has been judged and
    // the state may have advanced, so the result still counts.
    if (!node || !builder) {
        return taken;
    }
    // A swipe made by touch has dismissed its screen already; one made with a key has not.
    engine::FiniteTimeAction* action =
        taken ? node->initTutorialDismissAction()
              : node->initTutorialAppearAction(
                    TutorialHelper::getLastTutorialScreenForState(getRoot(), state));
    if (action) {
        builder->addAction(AnimationStep::TUTORIAL_SWIPE, node, action);
    }
    return taken;
}

bool TutorialMoveGridStrategy::takeSwipe(const engine::Vec2& swipe) const {
    // Too short a swipe is refused before its axis is looked at, with the same minimum as the
    // ordinary move rule.
    if (swipe.length() < DefaultMoveGridStrategy::MIN_SWIPE_LENGTH) {
        return false;
    }
    GameState* state = getGameState();
    const int tutorial = state->getTutorialState();
    const bool horizontal = DefaultMoveGridStrategy::isHorizontal(swipe);
    if (tutorial == GameState::TUTORIAL_NEW && horizontal) {
        const bool left = DefaultMoveGridStrategy::getDirection(swipe).x < 0;
        state->setTutorialState(left ? GameState::TUTORIAL_SWIPED_LEFT
                                     : GameState::TUTORIAL_SWIPED_RIGHT);
        AnalyticHelper::logEvent(AnalyticCategory::TUTORIAL,
                                 AnalyticEvent::COMPLETE_HORIZONTAL_SWIPE);
        return true;
    }
    // The condition of this strategy admits three states, so any state but TUTORIAL_NEW here means
    // that the horizontal swipe is done. A vertical swipe during TUTORIAL_NEW fails both tests and
    // is refused.
    if (tutorial != GameState::TUTORIAL_NEW && !horizontal) {
        state->setTutorialState(GameState::TUTORIAL_SWIPED_VERTICAL);
        AnalyticHelper::logEvent(AnalyticCategory::TUTORIAL,
                                 AnalyticEvent::COMPLETE_VERTICAL_SWIPE);
        return true;
    }
    return false;  // the other axis
}
