#pragma once

namespace engine {
class Node;
}

class AnimationBuilder;
class GameState;
class RootNode;
class TutorialNode;

/// What the tutorial's state and current screen mean to the rest of the game: the screens
/// each state starts and ends with, and the gates the tutorial puts on compliments, the
/// Miravel button and the two bonus-group buttons.
class TutorialHelper {
public:
    /// The board screen's tutorial node, or null.
    static TutorialNode* getTutorialNode(RootNode* root);
    /// The screen a state starts with (0 → 0, 1 → 2, 2 → 3, 3 → 9); null for any other
    /// state or when the screens are not built.
    static engine::Node* getFirstTutorialScreenForState(RootNode* root, int state);
    /// The screen a state ends with (0 → 1, 1 → 7, 2 → 8, 3 → 14); null as above.
    static engine::Node* getLastTutorialScreenForState(RootNode* root, int state);
    /// The current screen's tag, or `TutorialNode::NO_SCREEN`.
    static int getCurrentScreenTag(RootNode* root);
    /// Adds at animation step `step`, keyed on the tutorial node, the node's appear action
    /// for `screen`. Nothing without a builder or a screen.
    static void addAppearAction(RootNode* root, AnimationBuilder* builder, int step,
                                engine::Node* screen);

    /// Compliments show once the forced swipes are made (state 3) and after the tutorial.
    static bool showsCompliments(const GameState* state);
    /// The Miravel button works after the tutorial, and during it only on the screen that
    /// asks for the tap (state 3, screen 10). The board state's own gate is the caller's.
    static bool allowsMiravelSwitch(RootNode* root);
    /// The thriftbox and master buttons work after the tutorial, and during it only on the
    /// screen that introduces them (state 3, screen 12). The board state's own gate is the
    /// caller's.
    static bool allowsBonusGroups(RootNode* root);

private:
    /// Finished, or in state 3 with `screen` current.
    static bool isFinishedOrShowing(RootNode* root, int screen);
};
