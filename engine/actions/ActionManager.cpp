/*
 * Steps actions grouped by target, with one heap-allocated element per target, reachable both
 * through the ordered list and through the map. Removal only empties an entry and parks its action
 * in a release list; erasing entries, deleting elements and dropping the references wait for
 * compact, which runs once no update or release pass is in progress. So the indexes and element
 * pointers that update holds stay valid while actions add or remove others from inside their step.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // A target whose actions were all removed during an update keeps its element until compact. An
    // action added in between joins that element, which keeps it alive, and takes over its paused
    // state.
    Element* element = find(target);
    if (!element) {
        element = new Element{RefPtr<Node>(target), {}, paused};
        elements_.push_back(element);
        byTarget_[target] = element;
    }
    // tick_ is the last finished (or the running) update, so tick_ + 1 is always "the next one".
    element->entries.push_back(Entry{RefPtr<Action>(action), tick_ + 1});
    // Started only after the entry exists, so the manager already holds the action and can find it
    // by tag while it starts.
    action->startWithTarget(target);
}

// Empties the entry but leaves it in place, so the indexes of the others do not shift under a
// running update. The action's stop is not called here, and an entry already emptied is left
// alone.
void ActionManager::removeEntry(Element& element, std::size_t index) {
    RefPtr<Action>& action = element.entries[index].action;
    if (!action) {
        return;
    }
    // The action may be the one being stepped right now: keep it alive until the update ends.
    pendingRelease_.push_back(std::move(action));
}

void ActionManager::compactUnlessUpdating() {
    if (updateDepth_ == 0) {
        compact();
    }
}

void ActionManager::removeAllActions() {
    for (Element* element : elements_) {
        for (std::size_t i = 0; i < element->entries.size(); ++i) {
            removeEntry(*element, i);
        }
    }
    compactUnlessUpdating();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        removeEntry(*element, i);
    }
    compactUnlessUpdating();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (std::size_t i = 0; i < element->entries.size(); ++i) {
        const Action* action = element->entries[i].action.get();
        if (action && action->getTag() == tag) {
            removeEntry(*element, i);
            compactUnlessUpdating();
            // Compact may have deleted the element by now, so the loop must not go on.
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) {
        return nullptr;
    }
    for (const Entry& entry : element->entries) {
        if (entry.action && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) {
        return 0;
    }
    // Entries emptied during an update stay in the list until compact and must not be counted.
    return static_cast<std::size_t>(
        std::count_if(element->entries.begin(), element->entries.end(),
                      [](const Entry& e) { return e.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const Element* element : elements_) {
        count += getNumberOfRunningActionsInTarget(element->target.get());
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    ++tick_;
    // A nested update raises tick_, so this pass compares against its own copy.
    const std::uint64_t tick = tick_;
    ++updateDepth_;
    // Elements may be appended while we walk (a new target); index, do not iterate.
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        // The pointer stays good when elements_ grows, since the elements live outside the vector.
        Element* element = elements_[e];
        if (element->paused) {
            continue;
        }
        for (std::size_t i = 0; i < element->entries.size(); ++i) {
            // An action added from inside a step of update 7 gets firstTick 8: the loop may still
            // reach its entry, but leaves it for the next update.
            if (!element->entries[i].action || element->entries[i].firstTick > tick) {
                continue;
            }
            // Held through its step, which may remove it (or all of the target's actions).
            const RefPtr<Action> action = element->entries[i].action;
            action->step(dt);
            // The step may also have paused the target; a removed action is not stopped again.
            if (element->entries[i].action.get() == action.get() && action->isDone()) {
                action->stop();
                // The action's stop may already have led to its removal.
                if (element->entries[i].action.get() == action.get()) {
                    removeEntry(*element, i);
                }
            }
            // Pausing from inside a step ends this target's turn, so its later actions do not get
            // this dt.
            if (element->paused) {
                break;
            }
        }
    }
    --updateDepth_;
    if (updateDepth_ == 0) {
        compact();
    }
}

void ActionManager::compact() {
    std::vector<Element*> dead;
    for (Element* element : elements_) {
        auto& entries = element->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const Entry& e) { return e.action == nullptr; }),
                      entries.end());
        if (entries.empty()) {
            dead.push_back(element);
        }
    }
    // Must come before the deletes below, because the test reads each element.
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const Element* e) { return e->entries.empty(); }),
                    elements_.end());
    std::vector<RefPtr<Node>> releasedTargets;
    for (Element* element : dead) {
        // The map key is read from the target, so this has to precede the move that takes the
        // target out of the element.
        byTarget_.erase(element->target.get());
        releasedTargets.push_back(std::move(element->target));
        delete element;
    }
    // Release last (the actions, then the targets), with removal deferred: a released action
    // or target may run destructors that call back in here.
    std::vector<RefPtr<Action>> actions;
    // Actions parked by the destructors below go into a fresh list, not into the one being walked.
    actions.swap(pendingRelease_);
    // With the depth raised, a removal made by a destructor only parks its action and does not
    // start a compact inside this one.
    ++updateDepth_;
    for (RefPtr<Action>& action : actions) {
        action.reset();
    }
    for (RefPtr<Node>& target : releasedTargets) {
        target.reset();
    }
    --updateDepth_;
    // Another pass frees what the destructors parked; it ends with a pass that parks nothing.
    if (updateDepth_ == 0 && !pendingRelease_.empty()) {
        compact();
    }
}

}  // namespace engine
