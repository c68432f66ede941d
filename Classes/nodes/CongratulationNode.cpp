/*
 * Raises a banner from below the visible area, holds it and drops it again, through three actions
 * meant to be played in that order. The rise and the drop are relative moves of the same size, so
 * they must stay paired. The hold raises a flag that the touch handler reads: a touch during the
 * hold lowers the flag and posts the event that skips the rest. The touch listener is registered
 * only while the node is on stage.
 */
#include "nodes/CongratulationNode.h"

#include <algorithm>

#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "nodes/LabelHelper.h"

using TexturePacker::MainTexture;

namespace {

// Label height within the banner for the first picture; each later picture adds 1, so the range is
// 73 to 76.
constexpr float LABEL_BASE_Y = 73.0f;

}  // namespace

CongratulationNode* CongratulationNode::create() {
    return engine::Create::object<CongratulationNode>();
}

CongratulationNode::~CongratulationNode() = default;

bool CongratulationNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // The order matters: getBannerIndex returns a position in this array.
    bannerFrames_ = {MainTexture::complimentWin_1, MainTexture::complimentWin_2,
                     MainTexture::complimentWin_3, MainTexture::complimentWin_4};
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float width = director->getVisibleSize().width;

    banner_ = MainTexture::createComplimentWin_1Sprite();
    // The first picture is only a starting point, since the rise sets its own. An empty sprite
    // replaces a missing one so that the actions have a target.
    if (!banner_) {
        banner_ = engine::Sprite::create();
    }
    // Below the visible area until it rises.
    banner_->setPosition(origin.x + width / 2.0f, origin.y - 100.0f);
    addChild(banner_);

    textLabel_ = LabelHelper::createExudedLabel("");
    if (textLabel_) {
        textLabel_->setPosition(origin.x + width / 2.0f - 15.0f, LABEL_BASE_Y);
        banner_->addChild(textLabel_);
    }

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies only to touches that onTouchBegan claims, so outside the hold the touches
    // pass on to the board.
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    return true;
}

// Type 7 gives (7 - 2) / 3 = 1 and type 11 gives 3; type 0 is raised to 2 and gives 0, while type
// 40 is lowered to 11 and gives 3.
int CongratulationNode::getBannerIndex(int levelType) {
    // Clamped before dividing: integer division truncates towards zero, which would put
    // types just below 2 into the first picture but types far below it out of the table.
    return (std::clamp(levelType, 2, 11) - 2) / 3;
}

// Text and picture change when the action is built, not when it plays, so building it while an
// earlier banner is still up alters that banner. The move takes the banner from 100 below the
// visible origin to 335 - 100 = 235 above it.
engine::FiniteTimeAction* CongratulationNode::initAppearAction(int levelType,
                                                               const std::string& text) {
    const int index = getBannerIndex(levelType);
    if (textLabel_) {
        textLabel_->setString(text);
        textLabel_->setPositionY(LABEL_BASE_Y + static_cast<float>(index));
    }
    banner_->setSpriteFrame(bannerFrames_[static_cast<std::size_t>(index)]);
    return engine::TargetedAction::create(banner_, engine::MoveBy::create(0.2f, {0.0f, RISE}));
}

// The flag is true exactly between the two instant calls. If the group is skipped the second call
// does not run, which is why onTouchBegan lowers the flag itself.
engine::FiniteTimeAction* CongratulationNode::initDelayAction() {
    return engine::TargetedAction::create(
        this, engine::Sequence::create({
                  engine::CallFunc::create([this] { waiting_ = true; }),
                  engine::DelayTime::create(HOLD),
                  engine::CallFunc::create([this] { waiting_ = false; }),
              }));
}

// Undoes one rise, from 235 back to -100. Played without a rise before it, it would leave the
// banner lower than its resting place, and the next rise would end too low.
engine::FiniteTimeAction* CongratulationNode::initDisappearAction() const {
    return engine::TargetedAction::create(banner_, engine::MoveBy::create(0.2f, {0.0f, -RISE}));
}

bool CongratulationNode::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!waiting_) {
        return false;
    }
    // Cleared before posting: the skip stops the hold's own closing call, and a touch that
    // arrives while the post is still being handled must not cut a second group short.
    waiting_ = false;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::REMOVE_RUNNING_ACTION);
    return true;
}

// A listener with a fixed priority is not tied to a node, so it is added here and removed in
// onExit. Its callback holds a bare pointer to this node and must not stay registered after the
// node leaves.
void CongratulationNode::onEnter() {
    engine::Node::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), TOUCH_PRIORITY);
}

void CongratulationNode::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
        touchListener_.get());
    engine::Node::onExit();
}
