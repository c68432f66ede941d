/*
 * Queues the two opposite view swaps as node actions on a single step. Both public functions pass
 * the screen's children through add, which drops what cannot be played, and end with
 * switchTutorial, whose show flag gives the direction. The board state is not touched here, so the
 * caller has to set it to match.
 */
#include "rules/MiravelHelper.h"

#include "action/AnimationBuilder.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/MiravelNode.h"
#include "nodes/ProgressNode.h"
#include "tutorial/TutorialNode.h"

namespace MiravelHelper {

namespace {

void add(AnimationBuilder* builder, int step, engine::Node* node,
         engine::FiniteTimeAction* action) {
    // A missing node or a null action is skipped alone, so the rest of the swap is still queued.
    if (builder && node && action) {
        builder->addAction(step, node, action);
    }
}

/// The tutorial overlay's part of the swap: a screen on show steps aside for the progress
/// view, and one that stepped aside comes back with the game view.
void switchTutorial(GameStateNode* screen, AnimationBuilder* builder, int step, bool show) {
    TutorialNode* tutorial = screen->getTutorialNode();
    if (!tutorial) {
        return;
    }
    // Coming back depends on isSteppedAside, so returning to the game view does not bring up a
    // tutorial screen that was never put away.
    if (show && tutorial->isSteppedAside()) {
        add(builder, step, tutorial, tutorial->initTutorialShowAction());
    } else if (!show && tutorial->isShowingScreen()) {
        add(builder, step, tutorial, tutorial->initTutorialHideAction());
    }
}

}  // namespace

void initSwitchToProgressActions(GameStateNode* screen, AnimationBuilder* builder, int step) {
    if (!screen) {
        return;
    }
    add(builder, step, screen->getFameNode(), FameNode::initDisappearAction(screen->getFameNode()));
    add(builder, step, screen->getGridNode(), GridNode::initDisappearAction(screen->getGridNode()));
    add(builder, step, screen->getProgressNode(),
        ProgressNode::initAppearAction(screen->getProgressNode()));
    add(builder, step, screen->getMiravelNode(),
        MiravelNode::initHighlightAction(screen->getMiravelNode(), true));
    switchTutorial(screen, builder, step, false);
}

// Mirrors initSwitchToProgressActions node for node. A node added to one swap needs its opposite
// in the other, or it stays where the last swap left it.
void initSwitchToGameActions(GameStateNode* screen, AnimationBuilder* builder, int step) {
    if (!screen) {
        return;
    }
    add(builder, step, screen->getFameNode(), FameNode::initAppearAction(screen->getFameNode()));
    add(builder, step, screen->getGridNode(), GridNode::initAppearAction(screen->getGridNode()));
    add(builder, step, screen->getProgressNode(),
        ProgressNode::initDisappearAction(screen->getProgressNode()));
    add(builder, step, screen->getMiravelNode(),
        MiravelNode::initHighlightAction(screen->getMiravelNode(), false));
    switchTutorial(screen, builder, step, true);
}

}  // namespace MiravelHelper
