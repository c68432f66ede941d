#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

/// The hidden selection mark of one cell ("grid/selector"), faded in when a gem is chosen.
class SelectorNode : public engine::Node {
public:
    static SelectorNode* create();

    bool init() override;

    /// Fade the mark in over 0.2 s (bound to the mark sprite).
    static engine::FiniteTimeAction* initAppearAction(SelectorNode* node);
    /// Fade the mark out over 0.2 s (bound to the mark sprite).
    static engine::FiniteTimeAction* initDisappearAction(SelectorNode* node);

    /// The mark; null when the sheet had no such frame.
    engine::Sprite* getSprite() const { return sprite_; }

protected:
    SelectorNode() = default;
    friend class engine::Create;

private:
    engine::Sprite* sprite_ = nullptr;  // a child, owned by the tree
};
