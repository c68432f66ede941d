#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Base of every action: something that changes a node over time, stepped by the
/// `ActionManager` once per scheduler tick.
///
/// Life of an action: `startWithTarget` when it is added to a node, then one `step(dt)` per
/// tick with that tick's dt (starting with the tick after it was added), and `stop()` when it
/// reports `isDone()`; the manager then drops it in the same tick.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh, unstarted copy (autoreleased).
    virtual Action* clone() const = 0;
    /// The action that undoes this one, where that makes sense (autoreleased).
    virtual Action* reverse() const = 0;
    virtual bool isDone() const;
    /// Binds the action to the node it will change; called when it is added to the node.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action; the manager calls it when the action is done.
    virtual void stop();
    /// Advances by one tick's dt.
    virtual void step(float dt);
    /// Applies the state at progress t in 0…1.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    /// The node the action was started on; stays set after `stop()` clears the target.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace engine
