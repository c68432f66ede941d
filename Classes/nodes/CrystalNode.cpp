/*
 * Draws one gem of the board, reports taps on it and builds its timed actions. The gem's type is
 * read from the shared model object whenever a look or colour is needed, so the model must change
 * before the merge animation plays. Actions made here may run on another node; BoundAction
 * therefore counts itself on the gem from start to stop or destruction. That count and the node's
 * own running actions together decide whether a touch may start a wobble.
 */
#include "nodes/CrystalNode.h"

#include <array>
#include <new>

#include "action/EventType.h"
#include "effects/CrystalTexture.h"
#include "effects/IlluminatedSprite.h"
#include "effects/ParticleHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/math/Color4F.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Director.h"

using engine::FiniteTimeAction;
using engine::Vec2;

namespace {

// The tables below have one entry more than this; the extra one at index 12 serves types out of
// range.
constexpr int GEM_TYPES = 12;

const std::array<std::string, GEM_TYPES + 1> FRAME_NAMES = {
    "crystal/01/crystal",
    "crystal/02/crystal",
    "crystal/03/crystal",
    "crystal/04/crystal",
    "crystal/05/crystal",
    "crystal/06/crystal",
    "crystal/07/crystal",
    "crystal/08/crystal",
    "crystal/09/crystal",
    "crystal/10/crystal",
    "crystal/11/crystal",
    "crystal/12/crystal",
    "",
};

// Channels run from 0 to 255 here; addMergeBurst divides them by 255 for the particle system.
constexpr std::array<engine::Color3B, GEM_TYPES + 1> BURST_COLORS = {{
    {103, 59, 246},
    {3, 71, 229},
    {83, 241, 241},
    {0, 231, 132},
    {134, 252, 36},
    {97, 213, 0},
    {255, 255, 37},
    {255, 211, 0},
    {255, 162, 37},
    {239, 108, 0},
    {255, 37, 37},
    {252, 0, 76},
    {0, 0, 0},
}};

/// Index into the tables; a type outside 0 … 11 takes the empty thirteenth entry instead of
/// reading past the end.
std::size_t tableIndex(int type) {
    // Both bounds are tested on the signed value before the cast, since a negative type would
    // otherwise become a huge index. Type 11 stays 11; types -1 and 12 both give 12.
    return type >= 0 && type < GEM_TYPES ? static_cast<std::size_t>(type) : GEM_TYPES;
}

}  // namespace

/// A targeted action that counts itself on the gem while it plays, so `isAnimating` sees a
/// slide or pop that another node (the animation queue's runner) is running.
class CrystalNode::BoundAction : public engine::TargetedAction {
public:
    // A null gem or action yields null, which lets the static factories below pass their node on
    // unchecked.
    static BoundAction* create(CrystalNode* node, FiniteTimeAction* action) {
        if (!node || !action) {
            return nullptr;
        }
        return engine::Create::object<BoundAction>(&BoundAction::initWithTarget, node, action);
    }

    // Removing an action from its runner (a skipped group, a runner cleaned up) drops it
    // without a stop; the count must not outlive it.
    ~BoundAction() override {
        // True only if the action was started and never stopped; after a normal stop the count has
        // already been given back.
        if (counted_) {
            --node()->boundActionsRunning_;
        }
    }

    void startWithTarget(engine::Node* target) override {
        // Starting again without a stop in between must not count twice.
        if (!counted_) {
            counted_ = true;
            ++node()->boundActionsRunning_;
        }
        engine::TargetedAction::startWithTarget(target);
    }

    void stop() override {
        // The inner action's stop may end the last hold on the gem; keep it for the count.
        engine::RefPtr<CrystalNode> hold(node());
        engine::TargetedAction::stop();
        if (counted_) {
            counted_ = false;
            --node()->boundActionsRunning_;
        }
    }

    // The copy gets its own inner action and starts uncounted, so original and copy each add and
    // remove their own share.
    BoundAction* clone() const override {
        FiniteTimeAction* inner = getAction() ? getAction()->clone() : nullptr;
        return create(node(), inner);
    }

private:
    BoundAction() = default;
    friend class engine::Create;

    // The gem is the forced target, which the base holds for as long as this action lives
    // (its destructor included).
    CrystalNode* node() const { return static_cast<CrystalNode*>(getForcedTarget()); }

    // Whether this action is currently included in the gem's count; it keeps each increment
    // matched by one decrement.
    bool counted_ = false;
};

CrystalNode* CrystalNode::create(Crystal* crystal) {
    return engine::Create::object<CrystalNode>(&CrystalNode::initWithCrystal, crystal);
}

CrystalNode::~CrystalNode() = default;

const std::string& CrystalNode::getFrameName(int type) {
    return FRAME_NAMES[tableIndex(type)];
}

engine::Color3B CrystalNode::getBurstColor(int type) {
    return BURST_COLORS[tableIndex(type)];
}

bool CrystalNode::initWithCrystal(Crystal* crystal) {
    if (!crystal || !engine::Node::init()) {
        return false;
    }
    setTag(crystal->getId());
    setContentSize({SIZE, SIZE});
    setAnchorPoint({0.5f, 0.5f});
    // The gem stays invisible until an appear or merge action, or an owner such as EffortNode,
    // scales it up.
    setScale(0.0f);
    setRotation(0.0f);
    crystal_ = crystal;

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // Each gem claims the touches it is offered, so swallowing them would keep the other gems from
    // seeing the touch.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        onTouchMoved(t, e);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };

    // A sheet without the frame leaves the gem without a picture; the node still takes part
    // in the game, so a missing asset never stops the board.
    picture_ = IlluminatedSprite::create(getFrameName(crystal->getType()));
    if (picture_) {
        picture_->setPosition(PICTURE_POSITION, PICTURE_POSITION);
        addChild(picture_);
    }
    return true;
}

void CrystalNode::applyCrystalType() const {
    if (!picture_) {
        return;
    }
    const std::string& name = getFrameName(crystal_->getType());
    // A type out of range has no frame name; the gem then keeps the picture it had.
    if (!name.empty()) {
        picture_->setSpriteFrame(name);
    }
}

FiniteTimeAction* CrystalNode::initMoveAction(CrystalNode* node, const Vec2& position) {
    return BoundAction::create(node, engine::MoveTo::create(0.1f, position));
}

// The look is changed inside the callback, so the type shown is the one the model holds when the
// action plays, not when it was built. The scale drops to 0 first, which hides the switch of
// pictures.
FiniteTimeAction* CrystalNode::initMergeAnimationAction() {
    auto* pop = engine::Sequence::create({
        engine::CallFunc::create([this] {
            setScale(0.0f);
            applyCrystalType();
            addMergeBurst();
        }),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)),
    });
    return BoundAction::create(this, pop);
}

// The callback takes the gem off its parent while this very action is playing; the hold in
// BoundAction::stop keeps the gem alive long enough to settle the count.
FiniteTimeAction* CrystalNode::initRemoveAction(CrystalNode* node) {
    if (!node) {
        return nullptr;
    }
    return BoundAction::create(
        node, engine::CallFunc::create([node] { node->removeFromParentAndCleanup(true); }));
}

FiniteTimeAction* CrystalNode::initAppearAction(CrystalNode* node) {
    return BoundAction::create(node,
                               engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
}

FiniteTimeAction* CrystalNode::initDisappearAction(CrystalNode* node) {
    return BoundAction::create(node,
                               engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0.0f)));
}

// The turns are absolute angles and end at 0, the rotation set at creation, so a completed wobble
// leaves no tilt. It lasts 4 × 0.05 = 0.2 s.
FiniteTimeAction* CrystalNode::initShakeAction() const {
    return engine::Sequence::create({
        engine::RotateTo::create(0.05f, 20.0f),
        engine::RotateTo::create(0.05f, -13.0f),
        engine::RotateTo::create(0.05f, 6.0f),
        engine::RotateTo::create(0.05f, 0.0f),
    });
}

// Bound actions run by another node show up only in the counter, and an unbound wobble run on the
// gem only in the node's own list, so both are needed.
bool CrystalNode::isAnimating() const {
    return boundActionsRunning_ > 0 || getNumberOfRunningActions() > 0;
}

// Adding the position turns an offset from the anchor into a point comparable with the bounding
// box. For a gem at (100, 200) at full scale, a touch 10 right and 5 up of its middle becomes
// (110, 205), inside the box from 57.5 to 142.5 across and 157.5 to 242.5 up.
bool CrystalNode::containsTouch(engine::Touch* touch) const {
    const Vec2 point = convertToNodeSpaceAR(touch->getLocation()) + getPosition();
    return getBoundingBox().containsPoint(point);
}

// The idle test keeps a stream of move events from stacking wobbles; a finger still moving on the
// gem starts a new one once the last has ended.
void CrystalNode::runShakeIfNeeded(engine::Touch* touch) {
    if (!touch || isAnimating()) {
        return;
    }
    if (containsTouch(touch)) {
        runAction(initShakeAction());
    }
}

// The touch is claimed even when it lies elsewhere, because moves and the end are delivered only
// to a listener that claimed the beginning. A finger can thus slide over the board and wobble the
// gems it passes.
bool CrystalNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
    runShakeIfNeeded(touch);
    return true;
}

void CrystalNode::onTouchMoved(engine::Touch* touch, engine::Event*) {
    runShakeIfNeeded(touch);
}

// Only the place of release counts: a touch that began on another gem still selects the one it
// ends on, even while that gem is animating.
void CrystalNode::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (touch && containsTouch(touch)) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            EventType::SELECT_CRYSTAL, this);
    }
}

// Runs after the model has its new type, so the burst takes the colour of the merged gem. Without
// a particle system the merge simply shows no burst.
void CrystalNode::addMergeBurst() {
    engine::ParticleSystemQuad* burst = ParticleHelper::createExplodeParticle();
    if (!burst) {
        return;
    }
    const engine::Color3B color = getBurstColor(crystal_->getType());
    burst->setPosition(PICTURE_POSITION, PICTURE_POSITION);
    burst->setScale(0.3f);
    // The new gem's colour at full opacity replaces the dictionary's; its variance (0) stays.
    engine::ParticleSettings settings = burst->getSettings();
    // Type 0, for example, turns 103, 59, 246 into about 0.40, 0.23, 0.96.
    settings.startColor =
        engine::Color4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f};
    // The settings were edited in a local copy, so they must be handed back to take effect.
    burst->setSettings(settings);
    // Drawn above the picture, which was added at the default order.
    addChild(burst, 10);
}

// The fixed-priority listener outlives a stay on stage because the node holds a reference to it;
// onExit must unregister it, as its callbacks use a bare pointer to this node.
void CrystalNode::onEnter() {
    engine::Node::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), TOUCH_PRIORITY);
}

void CrystalNode::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
        touchListener_.get());
    engine::Node::onExit();
}
