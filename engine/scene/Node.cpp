/*
 * Implements the scene tree: a node retains its children, combines its transform, opacity and
 * colour with those of its ancestors, passes the life cycle hooks down and draws the subtree.
 * Geometry setters mark cached values as stale, while opacity and colour are pushed through the
 * subtree at once. Timers and actions live in the director's scheduler and action manager,
 * registered under the node's address, and are paused and resumed with the node. Hooks and draw
 * callbacks may change the tree, so the loops that call them walk a list of their own instead of
 * `children_`.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// One counter for the whole process: arrival order must also be comparable between a
// re-added child and its new siblings.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// `getInstance` makes a director if there is none, which is why the destructor asks `hasInstance`
// before it uses these two helpers.
Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return Create::object<Node>();
}

Node::~Node() {
    // A node dies only when nobody holds it, so it is not running; still, take everything
    // that refers to it off the clock.
    if (Director::hasInstance()) {
        scheduler().unscheduleAllForTarget(this);
        actionManager().removeAllActionsFromTarget(this);
    }
    // Releasing drops this node's reference, not necessarily the last one. A child held elsewhere
    // lives on, and would keep a dangling parent pointer if it were not cleared.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

// --- Hierarchy -----------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The test protects the read of the z order; a null child is passed on to the last overload,
    // which logs and ignores it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_ || child == this) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

// The child is linked and listed before its hooks run, so its `onEnter` can already reach its
// parent and siblings.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->invalidateTransform();
    children_.push_back(child);
    childrenChanged();
    // 255 and white are the neutral factors: without cascading, the child shows its own opacity
    // and colour unchanged.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // A child that joins a running node enters at once. If a transition is still under way, its
    // second hook comes later, when `onEnterTransitionDidFinish` walks the tree.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    // Exit before detaching, so that the child's onExit still sees its parent.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have changed the children; look the child up again.
    it = std::find(children_.begin(), children_.end(), child);
    // A hook has already detached the child and that call released it; a second release would give
    // up a reference this node no longer owns.
    if (it == children_.end()) {
        return;
    }
    children_.erase(it);
    childrenChanged();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Take the list first: exit hooks may add or remove children while we go.
    std::vector<Node*> children;
    // From here on `children_` is empty: a hook that removes a sibling finds nothing to detach, so
    // the release below is not doubled, and a child added by a hook stays in the new list.
    children.swap(children_);
    childrenChanged();
    for (Node* child : children) {
        if (running_ && child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::getChildByTag(int tag) const {
    // Searches in the order of adding, not of drawing. With duplicate tags the child added first
    // wins, and `removeChildByTag` removes just that one.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    child->localZOrder_ = localZOrder;
    // A new arrival number even if the z order is unchanged, which moves the child in front of its
    // equals: of two siblings at z 0 with arrivals 1 and 2, reordering the first to 0 gives it 3,
    // and it is drawn last.
    child->orderOfArrival_ = nextOrderOfArrival();
    childrenChanged();
}

// Under a parent the change must go through `reorderChild`, so that the parent's draw order is
// renewed. Without one the value just waits for `addChild(child)` to read it.
void Node::setLocalZOrder(int localZOrder) {
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

// Sorts a copy by z order, then by arrival: (z, arrival) pairs (1, 5), (0, 6), (-1, 7), (0, 2)
// come out as (-1, 7), (0, 2), (0, 6), (1, 5). `children_` itself keeps the order of adding.
std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> sorted(children_);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) {
            return a->localZOrder_ < b->localZOrder_;
        }
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    return sorted;
}

// --- Geometry ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    invalidateTransform();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    invalidateTransform();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    invalidateTransform();
    contentSizeDirty_ = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    invalidateTransform();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}

void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    invalidateTransform();
}

AffineTransform Node::getNodeToParentTransform() const {
    if (!nodeToParentDirty_) {
        return nodeToParent_;
    }
    // Local point → around the anchor → scaled → rotated → placed at the position.
    const Vec2 anchor = getAnchorPointInPoints();
    // `concat` applies its first argument first. With the anchor at (50, 25), scale 2, no rotation
    // and position (200, 100), the local point (60, 25) becomes (10, 0), then (20, 0), then (220,
    // 100). The anchor itself lands on the position.
    AffineTransform t = AffineTransform::makeTranslation(-anchor.x, -anchor.y);
    t = AffineTransform::concat(t, AffineTransform::makeScale(scaleX_, scaleY_));
    if (rotation_ != 0.0f) {
        t = AffineTransform::concat(t, AffineTransform::makeRotation(rotation_));
    }
    nodeToParent_ =
        AffineTransform::concat(t, AffineTransform::makeTranslation(position_.x, position_.y));
    nodeToParentDirty_ = false;
    return nodeToParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Walks up to the root on each call, so the cost grows with depth; `visit` avoids this by
    // passing the parent's matrix down.
    for (const Node* p = parent_; p; p = p->parent_) {
        t = AffineTransform::concat(t, p->getNodeToParentTransform());
    }
    return t;
}

// Needs non-zero scales on the node and its ancestors, since a matrix scaled to zero has no
// inverse.
AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().applyTo(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().applyTo(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// In the parent's space and from the content size alone: children that stick out do not count,
// unlike in `getSubtreeBounds`.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyTo(
        Rect{0.0f, 0.0f, contentSize_.width, contentSize_.height});
}

// --- Opacity and colour --------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as an int, so it cannot overflow a byte, and the division rounds
    // down: opacity 200 under a parent's 128 gives 25600 / 255, stored as 100. The real opacity is
    // kept apart, so nothing is lost when the parent changes back.
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    updateColor();
    const std::uint8_t handedDown = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(handedDown);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) {
        return;
    }
    cascadeOpacity_ = enabled;
    // Re-derive the subtree with or without this node's opacity folded in.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                           : Color3B::WHITE);
}

// Each channel is scaled on its own, rounding down: (255, 128, 0) under a parent's (128, 128, 255)
// shows as (128, 64, 0). The result goes on to the children as their parent colour, or white if
// cascading is off.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B{static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255)};
    updateColor();
    const Color3B handedDown = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) {
        child->updateDisplayedColor(handedDown);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) {
        return;
    }
    cascadeColor_ = enabled;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_
                                                           : Color3B::WHITE);
}

// --- Life cycle ----------------------------------------------------------------------------

void Node::forEachChild(const std::function<void(Node*)>& visit) {
    // A retained copy: a child's hook may add or remove siblings, or itself.
    std::vector<Node*> children(children_);
    // The copy is fixed for the whole walk: children added meanwhile are not visited, and removed
    // ones still are. Callers that must skip the removed ones compare `parent_` themselves.
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        visit(child);
        child->release();
    }
}

void Node::onEnter() {
    running_ = true;
    transitionFinished_ = false;
    // Wakes the timers and actions that were registered while the node was not running, as those
    // start paused. It also clears an explicit `pause` made before entering.
    resume();
    forEachChild([this](Node* child) {
        // A child added by a sibling's hook during this walk has entered through `insertChild`
        // already, and a removed one has another parent or none.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChild([this](Node* child) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    });
}

void Node::onExitTransitionDidStart() {
    forEachChild([this](Node* child) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    });
}

// Exiting pauses timers and actions but keeps them; `cleanup` is what removes them. A node
// detached without cleanup therefore goes on where it stopped once it is added to a running parent
// again.
void Node::onExit() {
    pause();
    running_ = false;
    transitionFinished_ = false;
    forEachChild([this](Node* child) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    });
}

// Reaches the whole subtree whether or not it is running, so nodes that never entered lose their
// timers and actions too.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChild([](Node* child) { child->cleanup(); });
}

// --- Time ----------------------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain `this` and no reference, so the entry must be gone before the
    // node is; the destructor unschedules whatever is left.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                               !running_ || paused_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

// The shorter forms end in the overload with all parameters. The key names the timer within this
// node, and `unschedule` and `isScheduled` need the same key to find it.
void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_,
                         key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    // The target may have no element in the manager yet (its last action ended): a node that
    // was paused explicitly must not start the new action regardless.
    actionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// Affects this node alone: children keep their timers and actions going, and drawing continues.
// `onExit` stops a whole subtree because it walks the children itself.
void Node::pause() {
    paused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- Drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                 std::uint32_t parentFlags) {
    // Scaled to nothing, the node and everything under it collapse to a line or a point.
    if (!visible_ || scaleX_ == 0.0f || scaleY_ == 0.0f) {
        return;
    }
    // Flags add up on the way down, so a descendant learns that something above it changed even if
    // it did not change itself.
    std::uint32_t flags = parentFlags;
    if (transformDirty_) {
        flags |= FLAGS_TRANSFORM_DIRTY;
    }
    if (contentSizeDirty_) {
        flags |= FLAGS_CONTENT_SIZE_DIRTY;
    }
    // Cleared before drawing, so that a change made by a draw callback is still marked for the
    // next frame. A hidden node returned earlier and keeps its marks until it is shown.
    transformDirty_ = false;
    contentSizeDirty_ = false;
    const AffineTransform nodeToWorld =
        AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    // The children are skipped along with the node, so the bounds given to `setDrawBounds` have to
    // cover the whole subtree, in this node's own space.
    if (hasDrawBounds_ && !renderer.isVisible(nodeToWorld.applyTo(drawBounds_))) {
        return;  // nothing of the subtree could show
    }
    if (children_.empty()) {
        draw(renderer, nodeToWorld, flags);
        return;
    }
    // Borrowed for the visit; sorted again only when the children changed since last time.
    std::vector<Node*> children;
    // Taking the list out marks it invalid, so a nested visit of the same node sorts a list of its
    // own instead of using an emptied one.
    if (drawOrderValid_) {
        children.swap(drawOrder_);
        drawOrderValid_ = false;
    } else {
        children = sortedChildren();
    }
    const std::uint64_t version = childrenVersion_;
    // Retained: a draw callback may detach nodes of the tree being drawn.
    for (Node* child : children) {
        child->retain();
    }
    std::size_t i = 0;
    // Children with a negative z order are drawn behind the node, the others in front: with z
    // orders -1, 0 and 2 the sequence is -1, the node itself, 0, 2. As the list is sorted, the
    // first child at 0 or above ends this loop.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        children[i]->visit(renderer, nodeToWorld, flags);
    }
    draw(renderer, nodeToWorld, flags);
    for (; i < children.size(); ++i) {
        children[i]->visit(renderer, nodeToWorld, flags);
    }
    for (Node* child : children) {
        child->release();
    }
    // Handed back only if it still is this node's order (no child came, went or moved, and
    // no nested visit has put a list back meanwhile).
    if (version == childrenVersion_ && !drawOrderValid_) {
        // The kept list holds plain pointers without references. That works because an unchanged
        // version means `children_` still retains the same nodes.
        drawOrder_.swap(children);
        drawOrderValid_ = true;
    }
}

void Node::draw(Renderer&, const AffineTransform&, std::uint32_t) {}

Rect Node::getSubtreeBounds() const {
    // Starts from the node's own rectangle and joins each child's, moved into this node's space: a
    // size of 100 × 50 with a child's box from (80, 0) to (120, 20) gives 120 × 50. A node without
    // area takes the first child's box as it is, so its origin does not stretch the result. Hidden
    // children count too.
    Rect bounds{0.0f, 0.0f, contentSize_.width, contentSize_.height};
    for (const Node* child : children_) {
        const Rect box = child->getNodeToParentTransform().applyTo(child->getSubtreeBounds());
        if (box.hasArea()) {
            bounds = bounds.hasArea() ? bounds.unionWithRect(box) : box;
        }
    }
    return bounds.hasArea() ? bounds : Rect::ZERO;
}

void Node::setDrawBounds(const Rect& localBounds) {
    // A rectangle without area switches the test in `visit` off, so the node is drawn
    // unconditionally instead of being hidden.
    hasDrawBounds_ = localBounds.hasArea();
    drawBounds_ = hasDrawBounds_ ? localBounds : Rect::ZERO;
}

}  // namespace engine
