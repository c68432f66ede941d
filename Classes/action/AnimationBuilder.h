#pragma once

#include <map>
#include <utility>
#include <vector>

#include "action/ActionList.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

/// Collects the timed actions of one request by animation step and turns them into groups
/// that play one after another.
///
/// Strategies run in rule order, not in the order the player should see things; each drops
/// its actions into a named step, the director declares at which position each step plays,
/// and `build()` makes one group per position: the actions for one node play in the order
/// they were added, different nodes play side by side.
class AnimationBuilder : public engine::Ref {
public:
    static AnimationBuilder* create();

    bool init();

    /// Declares that the animation step plays at the position. The first declaration of a
    /// position wins: a later step declared at a taken position stays undeclared.
    AnimationBuilder* addStep(int step, int position);
    /// Appends an action (already bound to the node it animates) to the node's list at the
    /// step's position; an undeclared step counts as position 0, the first group to play.
    /// The node only decides what plays in sequence (same node) and what side by side.
    AnimationBuilder* addAction(int step, engine::Node* node, engine::FiniteTimeAction* action);

    /// One group per position in ascending order, each a spawn of the per-node parts (a
    /// single action, or a sequence of the node's actions). Empties the builder, so a second
    /// call yields an empty list.
    ActionList build();

private:
    AnimationBuilder() = default;
    friend class engine::Create;

    struct NodeActions {
        engine::Node* node;
        ActionList actions;
    };

    int positionOf(int step) const;

    std::map<int, int> stepPositions_;
    // Per position, nodes in the order their first action arrived: the spawn is built the
    // same way every time, which keeps a seeded game's frames identical.
    std::map<int, std::vector<NodeActions>> groups_;
};
