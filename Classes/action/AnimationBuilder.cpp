/*
 * Sorts a request's timed actions into position groups and turns each group into one spawn.
 * Positions are looked up when an action is added, not when the list is built, so steps must be
 * declared before their actions arrive.
 */
#include "action/AnimationBuilder.h"

#include <algorithm>
#include <new>

#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"

AnimationBuilder* AnimationBuilder::create() {
    return engine::Create::object<AnimationBuilder>();
}

bool AnimationBuilder::init() {
    stepPositions_.clear();
    groups_.clear();
    return true;
}

AnimationBuilder* AnimationBuilder::addStep(int step, int position) {
    const bool taken = std::any_of(stepPositions_.begin(), stepPositions_.end(),
                                   [&](const auto& entry) { return entry.second == position; });
    // With step 6 at position 0 and step 7 at 1, declaring step 8 at 1 stores nothing, so its
    // actions fall to position 0 and play beside step 6. Moving a step to a free position leaves
    // its earlier actions where they are.
    if (!taken) {
        stepPositions_[step] = position;
    }
    return this;
}

AnimationBuilder* AnimationBuilder::addAction(int step, engine::Node* node,
                                              engine::FiniteTimeAction* action) {
    if (!action) {
        return this;
    }
    std::vector<NodeActions>& group = groups_[positionOf(step)];
    auto entry = std::find_if(group.begin(), group.end(),
                              [&](const NodeActions& candidate) { return candidate.node == node; });
    if (entry == group.end()) {
        group.push_back(NodeActions{node, {}});
        entry = std::prev(group.end());
    }
    entry->actions.emplace_back(action);
    return this;
}

ActionList AnimationBuilder::build() {
    ActionList result;
    // The map iterates in ascending key order, and gaps cost nothing: positions 0 and 5 give two
    // adjacent groups.
    for (auto& [position, group] : groups_) {
        // These raw pointers borrow from the references in `groups_`, which therefore is cleared
        // only after the loop.
        std::vector<engine::FiniteTimeAction*> parts;
        for (NodeActions& entry : group) {
            if (entry.actions.size() == 1) {
                parts.push_back(entry.actions.front().get());
            } else if (!entry.actions.empty()) {
                std::vector<engine::FiniteTimeAction*> sequence;
                for (const auto& action : entry.actions) {
                    sequence.push_back(action.get());
                }
                parts.push_back(engine::Sequence::create(sequence));
            }
        }
        if (!parts.empty()) {
            // A spawn even for a single part: every group is the same kind of action.
            result.emplace_back(engine::Spawn::create(parts));
        }
    }
    stepPositions_.clear();
    groups_.clear();
    return result;
}

int AnimationBuilder::positionOf(int step) const {
    auto found = stepPositions_.find(step);
    return found == stepPositions_.end() ? 0 : found->second;
}
