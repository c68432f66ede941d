/*
 * Turns touches into button taps. A touch that begins on the visible button plays a click and
 * scales it; moving off and back switches that scale, and a release close enough to the start logs
 * the tap and dispatches the button's event with the button itself as data. The touch listener is
 * created once in init but registered only between onEnter and onExit, so init must have succeeded
 * before the button enters the scene.
 */
#include "nodes/ButtonNode.h"

#include <cmath>

#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticHelper.h"
#include "services/AudioEffect.h"
#include "shell/PlatformDirector.h"

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

ButtonNode* ButtonNode::create(engine::Node* icon, const std::string& eventName,
                               int touchPriority) {
    return engine::Create::object<ButtonNode>(icon, eventName, touchPriority);
}

ButtonNode::~ButtonNode() = default;

bool ButtonNode::init(engine::Node* icon, const std::string& eventName, int touchPriority) {
    setPausable(true);
    if (!ActionQueueNode::init()) {
        return false;
    }
    touchPriority_ = touchPriority;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({BUTTON_SIZE, BUTTON_SIZE});
    if (icon) {
        icon_ = icon;
        icon_->setPosition(BUTTON_SIZE / 2.0f, BUTTON_SIZE / 2.0f);
        addChild(icon_, 10);
    }
    eventName_ = eventName;

    // Created here but not yet registered; onEnter does that, so a button outside the scene gets
    // no touches.
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // The callbacks hold a plain pointer to the button, which is why onExit has to unregister the
    // listener.
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        onTouchMoved(t, e);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    return true;
}

bool ButtonNode::containsTouch(const engine::Node* node, engine::Touch* touch) {
    if (!node || !touch) {
        return false;
    }
    // A singular transform inverts to the identity, which would put the hit area anywhere.
    const engine::AffineTransform toWorld = node->getNodeToWorldTransform();
    if (std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c) < 1e-12f) {
        return false;
    }
    // The converted point is relative to the anchor, while the bounding box is in the parent's
    // space; adding the position bridges the two. For an unscaled, unrotated button at (200, 100),
    // a touch 10 to its right gives (10, 0), then (210, 100).
    const engine::Vec2 point =
        node->convertToNodeSpaceAR(touch->getLocation()) + node->getPosition();
    return node->getBoundingBox().containsPoint(point);
}

bool ButtonNode::isTouchInside(engine::Touch* touch) {
    return containsTouch(this, touch);
}

bool ButtonNode::canHandleTouch() {
    // A node's own flag stays true when a parent is hidden, so the whole chain up to the root is
    // checked.
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ButtonNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Refusing here leaves the scale alone and plays no sound.
    if (!canHandleTouch() || !isTouchInside(touch)) {
        return false;
    }
    dispatcher()->dispatchCustomEvent(EventType::PLAY_AUDIO,
                                      EventData<std::string>::create(AudioEffect::BUTTON_CLICK));
    setScale(pressedScale_);
    return true;
}

void ButtonNode::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const float target = isTouchInside(touch) ? pressedScale_ : 1.0f;
    // Skips the call while the finger moves without crossing the edge.
    if (getScale() != target) {
        setScale(target);
    }
}

void ButtonNode::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Comes before the early return so that a rejected tap also leaves the button at full size,
    // and the hit test below uses that size.
    setScale(1.0f);
    // A tap must end inside the button and less than TAP_DISTANCE from where it began, so a drag
    // across a button does not fire it.
    if (!isTouchInside(touch) ||
        touch->getStartLocation().distance(touch->getLocation()) >= TAP_DISTANCE) {
        return;
    }
    // Whoever handles the event may take the button off the screen; it must live until the
    // post has returned.
    engine::RefPtr<ButtonNode> self(this);
    // Logged before the event goes out, while the handlers have not yet run.
    PlatformDirector::getInstance()->logEvent(AnalyticCategory::BUTTON,
                                              AnalyticHelper::buttonTypeToEvent(getTag()));
    dispatcher()->dispatchCustomEvent(eventName_, this);
}

void ButtonNode::onTouchCancelled(engine::Touch*, engine::Event*) {
    // A cancelled touch only restores the size; no event is sent.
    setScale(1.0f);
}

void ButtonNode::onEnter() {
    ActionQueueNode::onEnter();
    // A fixed-priority listener is not tied to a node, so each registration here needs the
    // matching removal in onExit.
    dispatcher()->addEventListenerWithFixedPriority(touchListener_.get(), touchPriority_);
}

void ButtonNode::onExit() {
    dispatcher()->removeEventListener(touchListener_.get());
    ActionQueueNode::onExit();
}
