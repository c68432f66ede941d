#pragma once

#include "engine/base/Create.h"
#include "nodes/ButtonNode.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

/// The top-gem button that switches between the game view and the progress view; it glows
/// while the progress view is shown.
class MiravelNode : public ButtonNode {
public:
    static constexpr int TOUCH_PRIORITY = 7;
    static constexpr float SIZE = 100.0f;

    static MiravelNode* create();

    bool init() override;

    /// Fades the glow in (`on`) or out over 0.6 s, bound to the glow sprite.
    static engine::FiniteTimeAction* initHighlightAction(MiravelNode* node, bool on);

    engine::Sprite* getHighlight() const { return highlight_; }

protected:
    MiravelNode() = default;
    friend class engine::Create;  // runs the protected creation step
    using ButtonNode::init;

private:
    engine::Sprite* highlight_ = nullptr;  // a child, owned by the tree
};
