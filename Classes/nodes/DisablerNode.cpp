/*
 * Holds one mark sprite that starts transparent, and hands out the two actions that fade it in and
 * out.
 */
#include "nodes/DisablerNode.h"

#include <new>

#include "effects/MainTexture.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"

DisablerNode* DisablerNode::create() {
    return engine::Create::object<DisablerNode>();
}

bool DisablerNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // A missing frame leaves the cell without a mark; the node still keeps its tag and place.
    sprite_ = engine::Sprite::createWithSpriteFrameName(TexturePacker::MainTexture::gridDisabler);
    if (sprite_) {
        // The mark must start transparent, or it would be visible before the first appear action
        // plays.
        sprite_->setOpacity(0);
        addChild(sprite_);
    }
    return true;
}

// The fade is bound to the sprite, so any node can run it and the opacity of this node itself is
// untouched.
engine::FiniteTimeAction* DisablerNode::initAppearAction() const {
    return engine::TargetedAction::create(sprite_, engine::FadeIn::create(0.2f));
}

engine::FiniteTimeAction* DisablerNode::initDisappearAction() const {
    return engine::TargetedAction::create(sprite_, engine::FadeOut::create(0.2f));
}
