/*
 * Creates a transparent mark sprite and builds the fades that show and hide it. The fades are
 * bound to the sprite, not to the node, and change nothing until the caller runs them. A null node
 * gives a null action, which the caller has to expect.
 */
#include "nodes/SelectorNode.h"

#include <new>

#include "effects/MainTexture.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"

SelectorNode* SelectorNode::create() {
    return engine::Create::object<SelectorNode>();
}

bool SelectorNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // A missing frame leaves the cell without a mark; the node still keeps its tag and place.
    sprite_ = engine::Sprite::createWithSpriteFrameName(TexturePacker::MainTexture::gridSelector);
    if (sprite_) {
        // Fully transparent from the start, so the cell looks unmarked until the appear action
        // plays.
        sprite_->setOpacity(0);
        addChild(sprite_);
    }
    return true;
}

engine::FiniteTimeAction* SelectorNode::initAppearAction(SelectorNode* node) {
    return node ? engine::TargetedAction::create(node->sprite_, engine::FadeIn::create(0.2f))
                : nullptr;
}

engine::FiniteTimeAction* SelectorNode::initDisappearAction(SelectorNode* node) {
    return node ? engine::TargetedAction::create(node->sprite_, engine::FadeOut::create(0.2f))
                : nullptr;
}
