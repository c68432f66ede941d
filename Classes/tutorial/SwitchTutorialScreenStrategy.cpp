/*
 * Walks the player through the explanation screens by a two-level table built in init().
 * condition() filters out the cases where a tap has no say, and handle() looks up the follower and
 * hands its appear action to the builder. The stored tutorial state is only read here, so a chain
 * changes when some other step changes that state.
 */
#include "tutorial/SwitchTutorialScreenStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialNode.h"
#include "tutorial/TutorialScreen.h"

SwitchTutorialScreenStrategy* SwitchTutorialScreenStrategy::create(RootNode* root) {
    return engine::Create::object<SwitchTutorialScreenStrategy>(root);
}

// The chains stop where a tap no longer leads on: TUTORIAL_SWIPED_LEFT runs JOINED_LEFT,
// NEW_GEM_LEFT, FAME, VERTICAL_SWIPE_LEFT, and the last has no entry of its own.
bool SwitchTutorialScreenStrategy::init(RootNode* root) {
    if (!SimpleActionStrategy::init(root)) {
        return false;
    }
    using namespace TutorialScreen;
    // Screen 6 belongs to both first swipes; the others come in pairs pointing at the left
    // or the right column.
    nextScreens_ = {
        {GameState::TUTORIAL_NEW, {{GREETING, HORIZONTAL_SWIPE}}},
        {GameState::TUTORIAL_SWIPED_LEFT,
         {{JOINED_LEFT, NEW_GEM_LEFT}, {NEW_GEM_LEFT, FAME}, {FAME, VERTICAL_SWIPE_LEFT}}},
        {GameState::TUTORIAL_SWIPED_RIGHT,
         {{JOINED_RIGHT, NEW_GEM_RIGHT}, {NEW_GEM_RIGHT, FAME}, {FAME, VERTICAL_SWIPE_RIGHT}}},
        {GameState::TUTORIAL_SWIPED_VERTICAL,
         {{COLLECTION, MIRAVEL_BUTTON},
          {MIRAVEL_BUTTON, POWER},
          {POWER, BONUS_GROUPS},
          {BONUS_GROUPS, FINAL}}},
    };
    return true;
}

bool SwitchTutorialScreenStrategy::condition(DataHolder*) {
    const int current = TutorialHelper::getCurrentScreenTag(getRoot());
    return current != TutorialNode::NO_SCREEN &&
           getGameState()->getTutorialState() != GameState::TUTORIAL_FINISHED &&
           !TutorialScreen::isSwipeScreen(current);
}

bool SwitchTutorialScreenStrategy::handle(AnimationBuilder* builder, DataHolder*) {
    TutorialNode* node = TutorialHelper::getTutorialNode(getRoot());
    const auto state = nextScreens_.find(getGameState()->getTutorialState());
    if (!node || !builder || state == nextScreens_.end()) {
        return true;
    }
    // The state has to be the outer key: from FAME, a left swipe leads to VERTICAL_SWIPE_LEFT and
    // a right one to VERTICAL_SWIPE_RIGHT.
    const auto next = state->second.find(node->getCurrentScreenTag());
    if (next == state->second.end()) {
        return true;  // a screen the state has no follower for: nothing to show
    }
    // The follower becomes current only when this action plays; until then the node still reports
    // the old tag.
    if (engine::FiniteTimeAction* appear =
            node->initTutorialAppearAction(node->getScreen(next->second))) {
        builder->addAction(AnimationStep::TUTORIAL_APPEAR, node, appear);
    }
    return true;
}
