/*
 * Builds the strip from a shade, two arrow buttons and an empty mark layer, and makes the two
 * vertical slides that take it out of view and back. Marks arrive after init() through
 * addEffortNode() and are found again by tag, so a mark must carry its gem type as its tag. The
 * buttons are only given the events they stand for; the code here moves the whole strip but no
 * single mark.
 */
#include "nodes/FameNode.h"

#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "nodes/ButtonNode.h"
#include "nodes/EffortNode.h"

using TexturePacker::MainTexture;

namespace {

// The move is relative, so the two slides must alternate: a strip at y 515 goes to 715 and back to
// 515, while the same slide played twice leaves it 200 off.
engine::FiniteTimeAction* slide(engine::Node* node, const engine::Vec2& by) {
    return engine::TargetedAction::create(
        node, engine::EaseBackInOut::create(engine::MoveBy::create(0.6f, by)));
}

}  // namespace

FameNode* FameNode::create() {
    return engine::Create::object<FameNode>();
}

bool FameNode::init() {
    setPausable(true);
    if (!ActionQueueNode::init()) {
        return false;
    }
    setContentSize({600.0f, 100.0f});
    engine::Director* director = engine::Director::getInstance();
    const float shadeX = director->getVisibleOrigin().x + director->getVisibleSize().width / 2.0f;
    if (engine::Sprite* shade = MainTexture::createFameShadeSprite()) {
        shade->setPosition(shadeX, 0.0f);
        addChild(shade, 2);
    }

    leftButton_ = ButtonNode::create(MainTexture::createFameButton_leftSprite(),
                                     EventType::FAME_MOVE_LEFT, BUTTON_TOUCH_PRIORITY);
    rightButton_ = ButtonNode::create(MainTexture::createFameButton_rightSprite(),
                                      EventType::FAME_MOVE_RIGHT, BUTTON_TOUCH_PRIORITY);
    effortLayer_ = engine::Node::create();
    // Without a button or the mark layer the strip cannot work and creation fails; a missing shade
    // is merely left out.
    if (!leftButton_ || !rightButton_ || !effortLayer_) {
        return false;
    }
    leftButton_->setTag(LEFT_BUTTON_TAG);
    leftButton_->setPosition(65.0f, 0.0f);
    addChild(leftButton_, 3);
    rightButton_->setTag(RIGHT_BUTTON_TAG);
    rightButton_->setPosition(392.0f, 0.0f);
    addChild(rightButton_, 3);
    // Marks at z 1 pass under the shade at 2, and the buttons at 3 stay on top of both.
    addChild(effortLayer_, 1);
    return true;
}

void FameNode::addEffortNode(EffortNode* node) const {
    if (node) {
        effortLayer_->addChild(node);
    }
}

// A missing child comes back as null and the cast keeps it null, so callers must test the result.
EffortNode* FameNode::getEffortNode(int type) const {
    if (type < 0) {
        return nullptr;
    }
    return dynamic_cast<EffortNode*>(effortLayer_->getChildByTag(type));
}

engine::FiniteTimeAction* FameNode::initAppearAction(FameNode* node) {
    return slide(node, {0.0f, -200.0f});
}

engine::FiniteTimeAction* FameNode::initDisappearAction(FameNode* node) {
    return slide(node, {0.0f, 200.0f});
}
