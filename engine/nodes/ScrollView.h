#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerMouse;
class EventListenerTouchOneByOne;
class EventMouse;
class Touch;

/// A vertically scrolling window onto a taller inner container, dragged by touch or turned
/// by the mouse wheel.
///
/// Content lives in `getInnerContainer()` (`addChild` on the view puts it there). The
/// container's bottom left corner moves between y = view height − container height (its top
/// edge on the view's top edge: scrolled to the top) and y = 0 (scrolled to the bottom); drags
/// are clamped to that range, with no bounce and no inertia. Its x is the caller's. Drawing is
/// clipped to the view's rectangle.
///
/// Touches: the view claims a touch that begins inside its rectangle while it and its
/// ancestors are visible, and by default does not swallow it, so the buttons in the content
/// still see the same touch. A touch scrolls only once it has moved DRAG_THRESHOLD or more
/// vertically, the distance from which a button no longer counts the touch as a tap; a tap
/// therefore never moves the content under the finger. A wheel turn with the pointer over the
/// view scrolls it by WHEEL_STEP a notch and goes no further (nothing behind it scrolls).
class ScrollView : public Node {
public:
    /// Vertical travel, in design units, before a touch starts dragging the content.
    static constexpr float DRAG_THRESHOLD = 5.0f;
    /// Design units the content moves for one notch of the mouse wheel.
    static constexpr float WHEEL_STEP = 40.0f;
    /// Served before the panel buttons (2) so a drag that starts on a button still scrolls.
    static constexpr int DEFAULT_TOUCH_PRIORITY = 1;
    /// Width of the scroll bar and its gap to the view's right edge, design units.
    static constexpr float SCROLL_BAR_WIDTH = 4.0f;
    static constexpr float SCROLL_BAR_MARGIN = 2.0f;
    static constexpr float SCROLL_BAR_MIN_LENGTH = 20.0f;

    static ScrollView* create();

    /// The view's size is its content size; the container is kept at least as large.
    void setContentSize(const Size& size) override;

    /// Content belongs in the inner container: children added to the view go there.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    /// Removes a child of the inner container or of the view.
    void removeChild(Node* child, bool cleanup = true) override;

    Node* getInnerContainer() const { return container_.get(); }
    /// Resizes the content, never below the view's size. The content's top edge keeps its
    /// place in the view (then the offset is clamped), so growing content extends downwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// Moves the content; y is clamped to the scroll range, x is taken as given.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    /// Scrolls by `dy` design units (positive moves the content up), clamped.
    void scrollBy(float dy);
    /// 0 when scrolled to the top, 1 at the bottom; 0 when the content fits the view.
    float getScrolledPercent() const;

    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    /// Shown when enabled and the content is taller than the view.
    bool isScrollBarVisible() const;
    /// The bar in the view's own space; empty when not visible.
    Rect getScrollBarRect() const;

    void setTouchEnabled(bool enabled);
    /// Off by default: the content's buttons must see the touches too.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    /// Fixed priority of the touch and wheel listeners; takes effect the next time the view
    /// enters.
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    /// True while a claimed touch is scrolling the content.
    bool isDragging() const { return dragging_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               std::uint32_t parentFlags) override;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    /// Scrolls when the pointer is over the view while it takes input (touch enabled, shown);
    /// true then, and the event goes no further.
    bool onMouseScroll(EventMouse* event);

protected:
    ScrollView() = default;
    friend class Create;
    ~ScrollView() override;
    bool init() override;

private:
    float getLowestOffset() const;
    void clampOffset();
    bool isShownInTree() const;

    RefPtr<Node> container_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<EventListenerMouse> wheelListener_;
    bool scrollBarEnabled_ = true;
    bool touchEnabled_ = true;
    int touchPriority_ = DEFAULT_TOUCH_PRIORITY;
    bool listening_ = false;
    bool touchDown_ = false;
    bool dragging_ = false;
};

}  // namespace engine
