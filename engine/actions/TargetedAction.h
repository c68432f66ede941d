#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

/// Plays an action on a fixed node, whichever node runs this one; it lasts as long as the
/// inner action.
///
/// This is how an animation bound to one node can sit in a sequence that another node runs.
/// The fixed node is retained, so it outlives the action even when it leaves the scene.
class TargetedAction : public ActionInterval {
public:
    /// Null when the node or the action is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;  // out of line: releasing the node needs its definition

    /// Starts the inner action on the fixed node; `target` only becomes this action's own.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    TargetedAction* clone() const override;
    /// The reversed inner action on the same node; null when it has no reverse.
    TargetedAction* reverse() const override;

    Node* getForcedTarget() const { return forcedTarget_.get(); }
    FiniteTimeAction* getAction() const { return inner_.get(); }

protected:
    TargetedAction() = default;
    friend class Create;
    bool initWithTarget(Node* target, FiniteTimeAction* action);

private:
    RefPtr<Node> forcedTarget_;
    RefPtr<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
};

}  // namespace engine
