/*
 * Holds the level marks as children of one track and slides the whole track sideways. A mark is
 * placed once, widens the track's draw bounds, and is later found by its tag. The two slides are
 * relative and opposite, so they must be played in turn: the same one twice leaves the track 500
 * units off.
 */
#include "nodes/ProgressNode.h"

#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "nodes/LevelNode.h"

namespace {

engine::FiniteTimeAction* slide(engine::Node* node, const engine::Vec2& by) {
    return engine::TargetedAction::create(
        node, engine::EaseBackInOut::create(engine::MoveBy::create(0.6f, by)));
}

}  // namespace

ProgressNode* ProgressNode::create() {
    return engine::Create::object<ProgressNode>();
}

bool ProgressNode::init() {
    return engine::Node::init();
}

void ProgressNode::addLevelNode(LevelNode* node, const engine::Vec2& position) {
    if (!node) {
        return;
    }
    // Must come before the transform is read below, or the bounds would cover the mark's old
    // place.
    node->setPosition(position);
    addChild(node, 1);
    // The track draws its marks alone: it promises their boxes together, so the parked
    // track is skipped whole.
    const engine::Rect mark = node->getNodeToParentTransform().applyTo(node->getDrawBounds());
    const engine::Rect& track = getDrawBounds();
    // The first mark sets the bounds, later ones widen them.
    setDrawBounds(track.hasArea() ? track.unionWithRect(mark) : mark);
}

// The tag must already equal the level type, as `addLevelNode` does not set it. A child of another
// class gives null too.
LevelNode* ProgressNode::getLevelNode(int type) const {
    return dynamic_cast<LevelNode*>(getChildByTag(type));
}

engine::FiniteTimeAction* ProgressNode::initAppearAction(ProgressNode* node) {
    return slide(node, {-500.0f, 0.0f});
}

engine::FiniteTimeAction* ProgressNode::initDisappearAction(ProgressNode* node) {
    return slide(node, {500.0f, 0.0f});
}
