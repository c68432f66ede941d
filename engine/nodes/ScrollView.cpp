/*
 * Scrolls by moving one inner node vertically behind a clipped rectangle; the scroll position is
 * nothing more than that node's y. Resizing, dragging and the wheel change y and then pass through
 * `clampOffset`, and the percentage and the scroll bar are computed back from it. Input arrives
 * through two listeners registered on entering the scene and removed on leaving. A touch goes
 * through two states: `touchDown_` once it is claimed, `dragging_` once it has travelled far
 * enough.
 */
#include "engine/nodes/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// White at alpha 140 of 255, about 55 percent, so the content shows through the bar.
constexpr Color4B SCROLL_BAR_COLOR{255, 255, 255, 140};

}  // namespace

ScrollView* ScrollView::create() {
    return Create::object<ScrollView>();
}

// The listeners' callbacks capture a raw `this`, so they must not stay registered after the view
// is gone. The director is checked first because it may already have been torn down.
ScrollView::~ScrollView() {
    if (listening_ && Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        Director::getInstance()->getEventDispatcher()->removeEventListener(wheelListener_.get());
    }
}

bool ScrollView::init() {
    if (!Node::init()) {
        return false;
    }
    // Assigned before it is added: the `addChild` overrides recognise the container by comparing
    // with `container_`, and would otherwise try to route it into itself.
    container_ = Node::create();
    Node::addChild(container_.get());

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    wheelListener_ = EventListenerMouse::create();
    wheelListener_->onMouseScroll = [this](EventMouse* event) {
        if (onMouseScroll(event)) {
            event->stopPropagation();
        }
    };
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The container does not exist until `init` has created it. Afterwards its current size is
    // applied again, which enlarges it to fill a bigger view and clamps the offset to the new
    // range; a later, smaller view does not shrink it back.
    if (container_) {
        setInnerContainerSize(container_->getContentSize());
    }
}

// The base's overloads call one another, so each override lets the container itself through
// to the view.
void ScrollView::addChild(Node* child) {
    if (child == container_.get()) {
        Node::addChild(child);
    } else {
        container_->addChild(child);
    }
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (child == container_.get()) {
        Node::addChild(child, localZOrder);
    } else {
        container_->addChild(child, localZOrder);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (child == container_.get()) {
        Node::addChild(child, localZOrder, tag);
    } else {
        container_->addChild(child, localZOrder, tag);
    }
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The parent decides the route, so only direct children of the container are removed there;
    // anything else, null included, goes to the base.
    if (child && child->getParent() == container_.get()) {
        container_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

const Size& ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // Copied, not referenced, because the old height is still needed while the container is being
    // resized.
    const Size old = container_->getContentSize();
    const Size fitted{std::max(size.width, view.width), std::max(size.height, view.height)};
    // Keep the content's top edge where it was in the view, so a panel that grows its content
    // keeps showing the same rows.
    const float top = container_->getPositionY() + old.height;
    container_->setContentSize(fitted);
    // With a view 100 high and a container 300 high at y = -200, the top edge is at 100. Growing
    // the container to 400 puts y at -300, and the top edge is still at 100.
    container_->setPositionY(top - fitted.height);
    clampOffset();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    container_->setPosition(position);
    clampOffset();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return container_->getPosition();
}

// The y at which the top edges meet: a view of 100 and a container of 300 give -200. Zero means
// there is nothing to scroll.
float ScrollView::getLowestOffset() const {
    return getContentSize().height - container_->getContentSize().height;
}

void ScrollView::clampOffset() {
    const float y = container_->getPositionY();
    // The lower bound is capped at 0 because `std::clamp` requires its bounds in order, even if
    // the container is shorter than the view.
    const float clamped = std::clamp(y, std::min(getLowestOffset(), 0.0f), 0.0f);
    if (clamped != y) {
        container_->setPositionY(clamped);
    }
}

void ScrollView::jumpToTop() {
    container_->setPositionY(std::min(getLowestOffset(), 0.0f));
}

void ScrollView::jumpToBottom() {
    container_->setPositionY(0.0f);
}

void ScrollView::scrollBy(float dy) {
    // NaN would pass through the clamp unchanged and then stick, since adding to it gives NaN
    // again.
    if (!std::isfinite(dy)) {
        return;
    }
    container_->setPositionY(container_->getPositionY() + dy);
    clampOffset();
}

float ScrollView::getScrolledPercent() const {
    const float range = -getLowestOffset();
    if (range <= 0) {
        return 0.0f;
    }
    // With a range of 300, y = -300 gives 0, y = -225 gives 0.25 and y = 0 gives 1.
    return (container_->getPositionY() + range) / range;
}

bool ScrollView::isScrollBarVisible() const {
    return scrollBarEnabled_ && container_->getContentSize().height > getContentSize().height;
}

Rect ScrollView::getScrollBarRect() const {
    if (!isScrollBarVisible()) {
        return Rect();
    }
    const Size& view = getContentSize();
    const float share = view.height / container_->getContentSize().height;
    // The length is the visible share of the content, at least the minimum but never longer than
    // the view. A view of 100 over content of 400 gives a bar of 25.
    const float length =
        std::min(view.height, std::max(SCROLL_BAR_MIN_LENGTH, view.height * share));
    // y grows upwards, so the percentage is inverted: at 0.25 that bar of 25 has 75 units of
    // travel and sits at 56.25.
    const float y = (1.0f - getScrolledPercent()) * (view.height - length);
    return Rect(view.width - SCROLL_BAR_MARGIN - SCROLL_BAR_WIDTH, y, SCROLL_BAR_WIDTH, length);
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // Ends a drag in progress; the rest of that touch is ignored even if input is enabled again
    // before it lifts.
    if (!enabled) {
        touchDown_ = false;
        dragging_ = false;
    }
}

void ScrollView::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

bool ScrollView::isSwallowTouches() const {
    return listener_->isSwallowTouches();
}

void ScrollView::onEnter() {
    Node::onEnter();
    // `listening_` keeps the listeners from being registered twice, and tells `onExit` and the
    // destructor whether there is anything to remove.
    if (!listening_) {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(listener_.get(), touchPriority_);
        dispatcher->addEventListenerWithFixedPriority(wheelListener_.get(), touchPriority_);
        listening_ = true;
    }
}

void ScrollView::onExit() {
    if (listening_) {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->removeEventListener(listener_.get());
        dispatcher->removeEventListener(wheelListener_.get());
        listening_ = false;
    }
    // A touch cut off by leaving the scene must not resume as a drag after the view enters again.
    touchDown_ = false;
    dragging_ = false;
    Node::onExit();
}

// Walks up to the root, because a hidden ancestor hides the view without changing its own flag.
bool ScrollView::isShownInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !isShownInTree()) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size& view = getContentSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) {
        return false;
    }
    touchDown_ = true;
    dragging_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!touchDown_ || !touchEnabled_) {
        return;
    }
    // Distances are measured in the view's own space, so a scaled panel scrolls with the
    // finger.
    const float now = convertToNodeSpace(touch->getLocation()).y;
    if (!dragging_) {
        const float start = convertToNodeSpace(touch->getStartLocation()).y;
        // Measured from where the touch began, not from the last move, so slow movement adds up:
        // from 100, a move to 103 does nothing and a move to 106 scrolls by 6.
        if (std::fabs(now - start) < DRAG_THRESHOLD) {
            return;
        }
        dragging_ = true;
        scrollBy(now - start);  // the content catches up with the finger at once
        return;
    }
    // Once dragging, each move adds only its own step: going on from 106 to 110 scrolls by 4.
    scrollBy(now - convertToNodeSpace(touch->getPreviousLocation()).y);
}

void ScrollView::onTouchEnded(Touch*) {
    touchDown_ = false;
    dragging_ = false;
}

bool ScrollView::onMouseScroll(EventMouse* event) {
    if (!event || !touchEnabled_ || !isShownInTree()) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(event->getLocation());
    const Size& view = getContentSize();
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) {
        return false;
    }
    // Turning away from the user asks for what lies further up: the content moves down.
    scrollBy(-event->getScrollY() * WHEEL_STEP);
    // True even when the content is already at its end, so the wheel does not start moving
    // something behind the view.
    return true;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform nodeToWorld =
        AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    const Size& view = getContentSize();
    // Pushed after the visibility check, so the early return leaves no clip behind; the pop at the
    // end must match it.
    renderer.pushClipRect(nodeToWorld.applyTo(Rect(0, 0, view.width, view.height)));
    Node::visit(renderer, parentToWorld, parentFlags);
    // The bar goes over the content, inside the clip.
    if (isScrollBarVisible()) {
        const Rect bar = getScrollBarRect();
        auto corner = [&](float x, float y) {
            return QuadVertex{nodeToWorld.applyTo(Vec2{x, y}), Vec2{0, 0}, SCROLL_BAR_COLOR};
        };
        const Quad quad{corner(bar.getMinX(), bar.getMinY()), corner(bar.getMaxX(), bar.getMinY()),
                        corner(bar.getMinX(), bar.getMaxY()), corner(bar.getMaxX(), bar.getMaxY())};
        // Drawn without a texture, in plain vertex colour. The colour is not multiplied by its
        // alpha, hence the non-premultiplied blending.
        renderer.drawQuad(quad, nullptr, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    renderer.popClipRect();
}

}  // namespace engine
