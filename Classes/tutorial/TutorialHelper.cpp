/*
 * Answers what the tutorial means for a given root or state, keeping no data but a constant table.
 * Lookups go from the root to the board screen to its tutorial node, and a missing link gives
 * null, NO_SCREEN or false, so callers may ask before the board exists.
 */
#include "tutorial/TutorialHelper.h"

#include "action/AnimationBuilder.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "shell/RootNode.h"
#include "tutorial/TutorialNode.h"
#include "tutorial/TutorialScreen.h"

namespace {

struct StateScreens {
    int state;
    int first;
    int last;
};

// TUTORIAL_FINISHED has no row, so findState() answers null for it. The ends must agree with the
// chains in SwitchTutorialScreenStrategy: starting from COLLECTION there, the taps end on FINAL,
// as in the last row.
constexpr StateScreens STATE_SCREENS[] = {
    {GameState::TUTORIAL_NEW, TutorialScreen::GREETING, TutorialScreen::HORIZONTAL_SWIPE},
    {GameState::TUTORIAL_SWIPED_LEFT, TutorialScreen::JOINED_LEFT,
     TutorialScreen::VERTICAL_SWIPE_LEFT},
    {GameState::TUTORIAL_SWIPED_RIGHT, TutorialScreen::JOINED_RIGHT,
     TutorialScreen::VERTICAL_SWIPE_RIGHT},
    {GameState::TUTORIAL_SWIPED_VERTICAL, TutorialScreen::COLLECTION, TutorialScreen::FINAL},
};

const StateScreens* findState(int state) {
    for (const StateScreens& row : STATE_SCREENS) {
        if (row.state == state) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

TutorialNode* TutorialHelper::getTutorialNode(RootNode* root) {
    GameStateNode* screen = root ? root->getGameStateNode() : nullptr;
    return screen ? screen->getTutorialNode() : nullptr;
}

engine::Node* TutorialHelper::getFirstTutorialScreenForState(RootNode* root, int state) {
    const StateScreens* row = findState(state);
    TutorialNode* node = getTutorialNode(root);
    return row && node ? node->getScreen(row->first) : nullptr;
}

engine::Node* TutorialHelper::getLastTutorialScreenForState(RootNode* root, int state) {
    const StateScreens* row = findState(state);
    TutorialNode* node = getTutorialNode(root);
    return row && node ? node->getScreen(row->last) : nullptr;
}

// A missing node and a node that has shown nothing yet give the same answer.
int TutorialHelper::getCurrentScreenTag(RootNode* root) {
    TutorialNode* node = getTutorialNode(root);
    return node ? node->getCurrentScreenTag() : TutorialNode::NO_SCREEN;
}

void TutorialHelper::addAppearAction(RootNode* root, AnimationBuilder* builder, int step,
                                     engine::Node* screen) {
    TutorialNode* node = getTutorialNode(root);
    if (!builder || !node || !screen) {
        return;
    }
    // The node answers null for a screen that is not its own child, and then no step is added.
    if (engine::FiniteTimeAction* appear = node->initTutorialAppearAction(screen)) {
        builder->addAction(step, node, appear);
    }
}

bool TutorialHelper::showsCompliments(const GameState* state) {
    // Without a state the tutorial counts as new, so the answer is false.
    const int tutorial = state ? state->getTutorialState() : GameState::TUTORIAL_NEW;
    return tutorial == GameState::TUTORIAL_SWIPED_VERTICAL ||
           tutorial == GameState::TUTORIAL_FINISHED;
}

bool TutorialHelper::allowsMiravelSwitch(RootNode* root) {
    return isFinishedOrShowing(root, TutorialScreen::MIRAVEL_BUTTON);
}

bool TutorialHelper::allowsBonusGroups(RootNode* root) {
    return isFinishedOrShowing(root, TutorialScreen::BONUS_GROUPS);
}

// The current tag outlives the fade-out, so the gate stays open after a tap has dismissed the
// screen and closes when the next one becomes current. With BONUS_GROUPS current, for example, a
// button press whose touch also dismisses the overlay still passes.
bool TutorialHelper::isFinishedOrShowing(RootNode* root, int screen) {
    const GameState* state = root ? root->getGameState() : nullptr;
    if (!state) {
        return false;
    }
    const int tutorial = state->getTutorialState();
    return tutorial == GameState::TUTORIAL_FINISHED ||
           (tutorial == GameState::TUTORIAL_SWIPED_VERTICAL && getCurrentScreenTag(root) == screen);
}
