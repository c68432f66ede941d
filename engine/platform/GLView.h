#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/GLContextAttrs.h"
#include "engine/platform/ResolutionPolicy.h"

namespace engine {

/// Base of the views: frame size, design resolution and the input they turn into events.
///
/// The frame is in pixels with its origin top left and y down; the design space is in design
/// units with its origin bottom left and y up. With the fixed-width policy the design width
/// stays as set (450) and the design height follows the frame's aspect, so the whole design
/// space is visible and the visible origin is (0, 0). The fitting variant keeps that for
/// frames at least as tall as the design and shows a wider frame's design size whole,
/// centred between margins: the world rectangle (what the frame shows) then reaches past the
/// visible area to both sides. Backends (window, headless) implement the pure virtuals and
/// feed input through the `handle…` calls, which dispatch at once through the director's
/// event dispatcher.
class GLView : public Ref {
public:
    static constexpr int MAX_TOUCHES = 10;

    ~GLView() override;

    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void pollEvents() = 0;
    virtual bool windowShouldClose() = 0;
    /// Closes the view (the window goes away); the director calls it when it purges.
    virtual void end() = 0;

    /// Frame size in pixels; recomputes the design resolution.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design resolution after the policy: (450, 450 × frameH / frameW) for fixed width.
    const Size& getDesignResolutionSize() const { return designResolutionSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    /// The area the game lays itself out in: (0, 0) to the design resolution.
    Size getVisibleSize() const { return designResolutionSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    /// The part of the design space the whole frame shows, in design units: the visible
    /// area, and in a frame wider than the design under FIXED_WIDTH_FIT the margins to its
    /// sides (the origin's x is then negative). The renderer's world rectangle.
    const Rect& getWorldRect() const { return worldRect_; }
    /// Pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Pixels per design unit a frame of `frame` pixels gets under `policy` for a design size
    /// of `design` (the smaller of the two axes' scales for EXACT_FIT); 0 for an empty frame.
    static float scaleForFrame(const Size& frame, const Size& design, ResolutionPolicy policy);

    /// The biggest frame this view may come to have, in pixels: of the frames it can take
    /// (a window's own, full screen on each display), the one that shows the design size
    /// largest. The frame itself for views that never change size.
    virtual Size getLargestFrameSize() const { return frameSize_; }
    /// The design size as asked for, before the policy fits it to the frame.
    const Size& getRequestedDesignSize() const { return requestedDesignSize_; }

    /// A frame pixel (top-left origin, y down) in design units (bottom-left origin, y up).
    Vec2 convertPixelToDesign(float pixelX, float pixelY) const;
    /// A design point in frame pixels.
    Vec2 convertDesignToPixel(const Vec2& design) const;

    void setViewName(const std::string& name) { viewName_ = name; }
    const std::string& getViewName() const { return viewName_; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    /// Touch input in frame pixels. A touch id that begins while already down is cancelled
    /// first; a touch that begins outside the visible area (in a margin) is not a touch at
    /// all; moves and ends of unknown ids and non-finite coordinates are ignored; at most
    /// MAX_TOUCHES touches are down at once.
    void handleTouchBegan(int id, float pixelX, float pixelY);
    void handleTouchMoved(int id, float pixelX, float pixelY);
    void handleTouchEnded(int id, float pixelX, float pixelY);
    void handleTouchCancelled(int id, float pixelX, float pixelY);
    /// Cancels every touch that is down (focus lost, view closing).
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const { return touches_.size(); }
    void handleKey(EventKeyboard::KeyCode code, bool pressed);
    /// A turn of the mouse wheel of `notches` (positive: away from the user) with the pointer
    /// at a frame pixel; dispatched with the pointer in design units. Non-finite input and
    /// turns of nothing are ignored.
    void handleMouseScroll(float pixelX, float pixelY, float notches);

protected:
    GLView();

private:
    void updateDesignResolution();
    void finishTouch(int id, float pixelX, float pixelY, bool cancelled);

    Size frameSize_;
    Size requestedDesignSize_;
    Size designResolutionSize_;
    Rect worldRect_;
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_WIDTH;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::string viewName_;
    std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
