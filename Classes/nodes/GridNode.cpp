/*
 * Stacks the board picture and three layers, turns cells into positions and keys, and reports
 * finished touches as moves. Callers convert a cell with convertToNodePosition() and pass the
 * result to an add method; nodes are later looked up by tag, which the add methods do not set. A
 * touch claimed by onTouchBegan() ends in onTouchEnded(), which posts the swipe without judging
 * it, so no game rule is decided here.
 */
#include "nodes/GridNode.h"

#include <new>

#include "action/EventData.h"
#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "nodes/CrystalNode.h"
#include "nodes/DisablerNode.h"
#include "nodes/SelectorNode.h"

using engine::FiniteTimeAction;
using engine::Vec2;

GridNode* GridNode::create() {
    return engine::Create::object<GridNode>();
}

GridNode::~GridNode() = default;

bool GridNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Everything returned by convertToNodePosition() counts from this point, so it must be set
    // before any gem or mark is placed. A visible area 450 wide with origin (0, 0) gives (85,
    // 104).
    basePoint_ = {origin.x + visible.width * 0.5f - 140.0f, origin.y + 104.0f};
    setContentSize({visible.width, 450.0f});

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };

    // Drawing order is the order of arrival: marks of chosen gems under the gems, marks of
    // disabled cells over them.
    if (engine::Sprite* board =
            engine::Sprite::createWithSpriteFrameName(TexturePacker::MainTexture::gridGrid)) {
        board->setPosition(origin.x + visible.width * 0.5f - 2.0f, origin.y + 260.0f);
        addChild(board, 0);
    }
    selectorLayer_ = engine::Node::create();
    crystalLayer_ = engine::Node::create();
    disablerLayer_ = engine::Node::create();
    addChild(selectorLayer_, 0);
    addChild(crystalLayer_, 0);
    addChild(disablerLayer_, 0);
    return true;
}

// The range test is written as a negated "inside" check so that NaN, which fails every comparison,
// also ends at the base point instead of being used as an index.
Vec2 GridNode::convertToNodePosition(const Vec2& cell) const {
    // Only whole cells 0 … 3 index the offsets; anything else would read past them.
    if (!(cell.x >= 0.0f && cell.x < 4.0f && cell.y >= 0.0f && cell.y < 4.0f)) {
        return basePoint_;
    }
    // Fractions are cut off, not rounded: 2.7 counts as column 2.
    const auto column = static_cast<unsigned>(cell.x);
    const auto row = static_cast<unsigned>(cell.y);
    // With base point (85, 104), cell (2, 1) takes offsets 185 and 95 and lands at (270, 199).
    return {basePoint_.x + static_cast<float>(COLUMN_OFFSETS[column]),
            basePoint_.y + static_cast<float>(ROW_OFFSETS[row])};
}

// Cell (2, 3) gives 23 and (3, 2) gives 32. Keys stay distinct as long as y is a whole number
// below 10.
int GridNode::convertToChildTag(const Vec2& cell) {
    return static_cast<int>(cell.x * 10.0f + cell.y);
}

// The node must already carry its gem id as its tag, or getCrystalNode() will not find it.
void GridNode::addCrystalNode(CrystalNode* node, const Vec2& position) const {
    if (!node) {
        return;
    }
    node->setPosition(position);
    crystalLayer_->addChild(node);
}

// Null also results when the child with this tag is of another class.
CrystalNode* GridNode::getCrystalNode(int id) const {
    return dynamic_cast<CrystalNode*>(crystalLayer_->getChildByTag(id));
}

// Lookup is by tag, so the mark should be tagged with the key from convertToChildTag(). The z of 1
// counts only inside the selector layer and cannot lift a mark over the gems.
void GridNode::addSelectorNode(SelectorNode* node, const Vec2& position) const {
    if (!node) {
        return;
    }
    node->setPosition(position);
    selectorLayer_->addChild(node, 1);
}

SelectorNode* GridNode::getSelectorNode(int key) const {
    return dynamic_cast<SelectorNode*>(selectorLayer_->getChildByTag(key));
}

// As with the other layers, a null node is ignored and the tag has to be set beforehand.
void GridNode::addDisablerNode(DisablerNode* node, const Vec2& position) const {
    if (!node) {
        return;
    }
    node->setPosition(position);
    disablerLayer_->addChild(node);
}

DisablerNode* GridNode::getDisablerNode(int key) const {
    return dynamic_cast<DisablerNode*>(disablerLayer_->getChildByTag(key));
}

// Relative, so it fits only a board that has slid out before: x goes from 0 to -500 and back to 0.
// Played on a board in place, it would push it 500 to the right.
FiniteTimeAction* GridNode::initAppearAction(GridNode* node) {
    return engine::TargetedAction::create(
        node, engine::EaseBackInOut::create(engine::MoveBy::create(0.6f, {500.0f, 0.0f})));
}

FiniteTimeAction* GridNode::initDisappearAction(GridNode* node) {
    return engine::TargetedAction::create(
        node, engine::EaseBackInOut::create(engine::MoveBy::create(0.6f, {-500.0f, 0.0f})));
}

// Returning true claims the touch, which keeps it from later listeners and is the condition for
// onTouchEnded() to be called.
bool GridNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) {
        return false;
    }
    return getBoundingBox().containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

void GridNode::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch) {
        return;
    }
    // Every claimed touch is one swipe, a tap included; the move rule drops short ones.
    const Vec2 swipe = touch->getLocation() - touch->getStartLocation();
    // A drag from (100, 200) to (180, 190) is posted as (80, -10), and a motionless tap as (0, 0),
    // so receivers must cope with a zero vector.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::GAME_STEP, EventData<Vec2>::create(swipe));
}

// The listener has a fixed priority and is not tied to the node's place in the tree, so it is
// registered and removed by hand.
void GridNode::onEnter() {
    engine::Node::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), TOUCH_PRIORITY);
}

// Removal stops the callbacks, which hold a plain this, from being reached while the board is off
// stage.
void GridNode::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
        touchListener_.get());
    engine::Node::onExit();
}
