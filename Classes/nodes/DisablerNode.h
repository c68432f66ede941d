#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

/// The hidden mark of a cell whose gem may not be chosen ("grid/disabler"), drawn over gems.
class DisablerNode : public engine::Node {
public:
    static DisablerNode* create();

    bool init() override;

    /// Fade the mark in over 0.2 s (bound to the mark sprite).
    engine::FiniteTimeAction* initAppearAction() const;
    /// Fade the mark out over 0.2 s (bound to the mark sprite).
    engine::FiniteTimeAction* initDisappearAction() const;

    /// The mark; null when the sheet had no such frame.
    engine::Sprite* getSprite() const { return sprite_; }

protected:
    DisablerNode() = default;
    friend class engine::Create;

private:
    engine::Sprite* sprite_ = nullptr;  // a child, owned by the tree
};
