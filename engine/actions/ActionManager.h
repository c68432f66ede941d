#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

/// Runs the actions of every node, once per scheduler tick.
///
/// Timing contract: an action added at any point (also from inside an action's step) takes
/// its first step in the next `update` after it was added; each `update(dt)` steps every
/// running action once with that dt; an action that is done is stopped and dropped in the
/// same update. Targets are updated in order of their first action's addition, and each
/// target's actions in order of addition. Actions and targets are retained while managed;
/// removing actions (a target's own, or everything) during an update is safe.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts the action on the target. `paused` applies when the target has no actions yet
    /// (then the target starts paused or running); otherwise the target keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    /// Removes the target's first action with this tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    /// Counts paused actions too.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;  // null once removed
        std::uint64_t firstTick = 0;
    };
    struct Element {
        RefPtr<Node> target;  // held while the element lives
        std::vector<Entry> entries;
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void removeEntry(Element& element, std::size_t index);
    void compact();
    void compactUnlessUpdating();

    std::vector<Element*> elements_;  // in order of their first action's addition
    std::unordered_map<const Node*, Element*> byTarget_;
    std::vector<RefPtr<Action>> pendingRelease_;
    std::uint64_t tick_ = 0;
    int updateDepth_ = 0;
};

}  // namespace engine
