#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color3B.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class Renderer;

/// An element of the scene graph: a transform, children in local z-order, opacity and colour
/// that can cascade to the children, enter/exit hooks, actions and schedules.
///
/// Children are retained by their parent. `getChildren()` lists them in order of arrival;
/// drawing sorts them by local z-order, ties by order of arrival (a child whose z-order is
/// changed counts as arriving anew). The drawing order is kept between frames and sorted
/// again only after a child came, went or changed its z-order. Actions and schedules of a
/// node that is not running (not in the running scene) are paused until it enters.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    /// Flags handed down by `visit`: the transform of this node or an ancestor changed.
    static constexpr std::uint32_t FLAGS_TRANSFORM_DIRTY = 1u << 0;
    static constexpr std::uint32_t FLAGS_CONTENT_SIZE_DIRTY = 1u << 1;

    static Node* create();
    ~Node() override;

    // --- Hierarchy -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// Detaches a child; a running child exits first, and with `cleanup` its actions and
    /// schedules (and its subtree's) are stopped.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Sets the child's local z-order (the child then counts as the latest arrival).
    virtual void reorderChild(Node* child, int localZOrder);

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- Geometry --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// In 0…1 of the content size: the point that sits at the position, and the centre of
    /// rotation and scale.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (the uniform scale, when x and y agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Clockwise, in degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Like `convertToNodeSpace`, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// The content rectangle through the node-to-parent transform, in the parent's space.
    Rect getBoundingBox() const;

    // --- Opacity and colour ----------------------------------------------------------------
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    /// Own opacity × the parent's displayed opacity / 255, when the parent cascades.
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Life cycle ------------------------------------------------------------------------
    virtual bool init();
    /// Entering the running scene: the node resumes, then its children enter, in order of
    /// arrival.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Leaving the running scene: the node pauses, then its children exit, in order of arrival.
    virtual void onExit();
    /// Stops the actions and schedules of the node and its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Time ------------------------------------------------------------------------------
    virtual void update(float dt);
    /// Calls `update(dt)` every tick, at priority 0.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// Every tick.
    void schedule(std::function<void(float)> callback, const std::string& key);
    /// Every `interval` seconds.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    /// Once, after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    Action* runAction(Action* action);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    /// Counts paused actions too.
    std::size_t getNumberOfRunningActions() const;

    /// Pauses the node's actions and schedules (not its children's); actions and schedules
    /// added while paused wait too. Entering the scene resumes the node.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- Drawing ---------------------------------------------------------------------------
    /// Draws the subtree: children below z 0, then the node itself, then the rest. An
    /// invisible node, or one scaled to nothing on either axis, draws nothing, and nor does
    /// its subtree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       std::uint32_t parentFlags);
    /// Draws the node alone; the base node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags);
    /// A promise that everything the node and its subtree draw lies inside `localBounds`
    /// (the node's own space): a frame in which that box is wholly out of sight skips the
    /// subtree without walking it. A node that makes no promise (the default) is walked
    /// whenever it is visible; a box of no area withdraws the promise.
    void setDrawBounds(const Rect& localBounds);
    /// The promised box; one of no area when there is no promise.
    const Rect& getDrawBounds() const { return drawBounds_; }
    /// The smallest box, in the node's own space, holding its content rectangle and those of
    /// its whole subtree as they stand (boxes of no area left out): what a subtree of
    /// sprites draws now.
    Rect getSubtreeBounds() const;

protected:
    Node();
    friend class Create;

    /// Called when the displayed opacity or colour changed (sprites rebuild vertex colours).
    virtual void updateColor() {}
    /// The children in drawing order.
    std::vector<Node*> sortedChildren() const;

private:
    void invalidateTransform() {
        transformDirty_ = true;
        nodeToParentDirty_ = true;
    }
    /// The children changed (came, went, reordered): the drawing order must be sorted again.
    void childrenChanged() {
        ++childrenVersion_;
        drawOrderValid_ = false;
    }
    /// Calls `visit` for each child present at the start, holding each one meanwhile.
    void forEachChild(const std::function<void(Node*)>& visit);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = INVALID_TAG;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool transformDirty_ = true;
    bool contentSizeDirty_ = true;
    mutable bool nodeToParentDirty_ = true;
    mutable AffineTransform nodeToParent_;

    // The children in drawing order, kept while they do not change. A visit borrows the list
    // (so a nested visit of the same node sorts a copy of its own) and hands it back when no
    // child changed meanwhile.
    std::vector<Node*> drawOrder_;
    bool drawOrderValid_ = false;
    std::uint64_t childrenVersion_ = 0;
    Rect drawBounds_;
    bool hasDrawBounds_ = false;

    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;
    bool transitionFinished_ = false;
};

}  // namespace engine
