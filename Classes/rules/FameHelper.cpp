/*
 * Scrolls the fame strip one type at a time and replays the difference between the fame's stored
 * value and the board's best gem as such scrolls. The two move functions build the slides,
 * addStripAction wraps and queues them, and applyMaxValue decides which are needed and updates
 * model and strip position. Nothing changes when the root, the screen or the strip is missing.
 */
#include "rules/FameHelper.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "action/AnimationBuilder.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/actions/Spawn.h"
#include "engine/math/Vec2.h"
#include "model/Crystal.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "shell/RootNode.h"

namespace FameHelper {

namespace {

FameNode* getStrip(RootNode* root) {
    GameStateNode* screen = root ? root->getGameStateNode() : nullptr;
    return screen ? screen->getFameNode() : nullptr;
}

/// The slides of the four marks around a new centre, as one spawn.
engine::FiniteTimeAction* initMoves(
    RootNode* root, const std::vector<std::pair<int, engine::Vec2>>& slotsAndPositions) {
    FameNode* strip = getStrip(root);
    if (!strip) {
        return nullptr;
    }
    std::vector<engine::FiniteTimeAction*> moves;
    for (const auto& [type, position] : slotsAndPositions) {
        if (EffortNode* effort = strip->getEffortNode(type)) {
            moves.push_back(effort->initMoveAction(position));
        }
    }
    // Null instead of an empty spawn; addStripAction drops it.
    return moves.empty() ? nullptr : engine::Spawn::create(moves);
}

}  // namespace

engine::FiniteTimeAction* initMoveRightActions(RootNode* root, int a) {
    return initMoves(root, {{a - 1, FameNode::getOuterRightEffortPosition()},
                            {a, FameNode::getInnerRightEffortPosition()},
                            {a + 1, FameNode::getCenterEffortPosition()},
                            {a + 2, FameNode::getInnerLeftEffortPosition()}});
}

// Undoes the right move made with `a` − 1: after a right move from 3, a left move from 4 puts 3
// back in the centre and 4 at the inner left.
engine::FiniteTimeAction* initMoveLeftActions(RootNode* root, int a) {
    return initMoves(root, {{a + 1, FameNode::getOuterLeftEffortPosition()},
                            {a, FameNode::getInnerLeftEffortPosition()},
                            {a - 1, FameNode::getCenterEffortPosition()},
                            {a - 2, FameNode::getInnerRightEffortPosition()}});
}

void addStripAction(AnimationBuilder* builder, int step, engine::Node* node, FameNode* strip,
                    engine::FiniteTimeAction* action) {
    if (builder && node && strip && action) {
        builder->addAction(step, node, strip->initBackgroundAction(action));
    }
}

void applyMaxValue(RootNode* root, engine::Node* node, AnimationBuilder* builder, int step,
                   DataHolder* holder) {
    FameNode* strip = getStrip(root);
    GameState* state = root ? root->getGameState() : nullptr;
    if (!strip || !state) {
        return;
    }
    const auto add = [&](engine::FiniteTimeAction* action) {
        addStripAction(builder, step, node, strip, action);
    };
    Fame* fame = state->getFame();
    const Crystal* best = state->getGrid()->getBestCrystal();
    const int b = best ? best->getType() : -1;  // an empty board has reached nothing
    const int v = fame->getCurrentValue();
    // Returns before the scroll is undone, so a strip scrolled by hand stays where it is while the
    // best type is unchanged.
    if (b == v) {
        return;
    }

    // Undo any scrolling by hand: back to the value the strip last stood at. The walk goes
    // towards its target whichever side the strip stands on (a loaded strip may stand at
    // −1), so it always ends.
    const int target = std::max(v, 0);
    // The target is at least 0, as a value of −1 has no mark to centre. A strip at 5 with the
    // value 3 makes two left moves, from 5 and from 4.
    for (int c = strip->getCurrentType(); c != target;) {
        if (target > c) {
            add(initMoveRightActions(root, c));
            ++c;
        } else {
            add(initMoveLeftActions(root, c));
            --c;
        }
        strip->setCurrentType(c);
    }

    if (v < b) {
        // Going from 2 to 4 scrolls 3 in and takes it, then does the same with 4, counting one
        // under each type's own key. From −1 the first pass takes type 0.
        for (int i = v; i < b; ++i) {
            add(initMoveRightActions(root, i));
            if (EffortNode* reached = strip->getEffortNode(i + 1)) {
                add(reached->initTakeAction());
            }
            if (holder) {
                holder->incIntData(DataKey::FAME_REACHED_BASE + i + 1, 1);
            }
        }
    } else {
        // Falling from 4 to 2 drops 4 and centres 3, then drops 3 and centres 2. The loss is
        // queued before the scroll, while its mark is still in the centre.
        for (int j = v; j > b; --j) {
            if (EffortNode* lost = strip->getEffortNode(j)) {
                add(lost->initLoseAction());
            }
            add(initMoveLeftActions(root, j));
        }
    }
    // Set after the loops, which start from the old value. An emptied board leaves both at −1.
    fame->setCurrentValue(b);
    strip->setCurrentType(b);
}

}  // namespace FameHelper
