#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

bool finite(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

void dispatchTouch(EventTouch::EventCode code, Touch* touch) {
    EventTouch event(code, {touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

GLView::GLView()
    : requestedDesignSize_(Director::DEFAULT_DESIGN_WIDTH, Director::DEFAULT_DESIGN_HEIGHT),
      designResolutionSize_(requestedDesignSize_),
      worldRect_(Vec2::ZERO, requestedDesignSize_) {}

GLView::~GLView() = default;

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size{width, height};
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f) || !(height > 0.0f) || !finite(width, height)) {
        return;
    }
    requestedDesignSize_ = Size{width, height};
    policy_ = policy;
    updateDesignResolution();
}

float GLView::scaleForFrame(const Size& frame, const Size& design, ResolutionPolicy policy) {
    if (!(frame.width > 0.0f) || !(frame.height > 0.0f) || !finite(frame.width, frame.height) ||
        !(design.width > 0.0f) || !(design.height > 0.0f)) {
        return 0.0f;
    }
    const float byWidth = frame.width / design.width;
    const float byHeight = frame.height / design.height;
    switch (policy) {
        case ResolutionPolicy::FIXED_WIDTH:
            return byWidth;
        case ResolutionPolicy::FIXED_HEIGHT:
            return byHeight;
        case ResolutionPolicy::FIXED_WIDTH_FIT:
        case ResolutionPolicy::EXACT_FIT:
            return std::min(byWidth, byHeight);
    }
    return byWidth;
}

void GLView::updateDesignResolution() {
    const Size& design = requestedDesignSize_;
    const float scale = scaleForFrame(frameSize_, design, policy_);
    // Without a usable frame (not yet opened, minimised) keep the design size as asked and
    // map one pixel to one unit, so nothing divides by zero.
    if (!(scale > 0.0f)) {
        designResolutionSize_ = design;
        scaleX_ = scaleY_ = 1.0f;
        worldRect_ = Rect{Vec2::ZERO, design};
        return;
    }
    switch (policy_) {
        case ResolutionPolicy::FIXED_WIDTH:
            scaleX_ = scaleY_ = scale;
            designResolutionSize_ = Size{design.width, frameSize_.height / scale};
            break;
        case ResolutionPolicy::FIXED_WIDTH_FIT:
            scaleX_ = scaleY_ = scale;
            // Tall enough: the fixed-width rule, whole frame visible. Wider: the design
            // height fills the frame and the margins take the rest of the width.
            designResolutionSize_ = frameSize_.height / scale >= design.height
                                        ? Size{design.width, frameSize_.height / scale}
                                        : design;
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_ = scale;
            designResolutionSize_ = Size{frameSize_.width / scale, design.height};
            break;
        case ResolutionPolicy::EXACT_FIT:
            scaleX_ = frameSize_.width / design.width;
            scaleY_ = frameSize_.height / design.height;
            designResolutionSize_ = design;
            break;
    }
    // The left margin is a whole number of pixels, so the visible area starts on a pixel
    // edge and its art is not resampled half a pixel off (the right margin takes the rest).
    const float visiblePixels = designResolutionSize_.width * scaleX_;
    const float leftMargin = std::max(0.0f, std::round((frameSize_.width - visiblePixels) / 2.0f));
    worldRect_ =
        Rect{-leftMargin / scaleX_, 0.0f, frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 GLView::convertPixelToDesign(float pixelX, float pixelY) const {
    return {worldRect_.origin.x + pixelX / scaleX_,
            worldRect_.origin.y + (frameSize_.height - pixelY) / scaleY_};
}

Vec2 GLView::convertDesignToPixel(const Vec2& design) const {
    return {(design.x - worldRect_.origin.x) * scaleX_,
            frameSize_.height - (design.y - worldRect_.origin.y) * scaleY_};
}

void GLView::handleTouchBegan(int id, float pixelX, float pixelY) {
    if (!finite(pixelX, pixelY)) {
        return;
    }
    if (touches_.count(id)) {
        // A begin we never saw end (a lost release): close the old touch properly first.
        auto& old = touches_[id];
        finishTouch(id, convertDesignToPixel(old->getLocation()).x,
                    convertDesignToPixel(old->getLocation()).y, true);
    }
    if (touches_.size() >= static_cast<std::size_t>(MAX_TOUCHES)) {
        return;
    }
    // The margins beside a fitted design show art, not game: nothing there may react.
    const Vec2 location = convertPixelToDesign(pixelX, pixelY);
    if (!getVisibleRect().containsPoint(location)) {
        return;
    }
    RefPtr<Touch> touch(new Touch());
    touch->release();  // the RefPtr holds the only reference
    touch->setTouchInfo(id, location);
    touches_[id] = touch;
    dispatchTouch(EventTouch::EventCode::BEGAN, touch.get());
}

void GLView::handleTouchMoved(int id, float pixelX, float pixelY) {
    auto it = touches_.find(id);
    if (it == touches_.end() || !finite(pixelX, pixelY)) {
        return;
    }
    RefPtr<Touch> touch = it->second;
    touch->moveTo(convertPixelToDesign(pixelX, pixelY));
    dispatchTouch(EventTouch::EventCode::MOVED, touch.get());
}

void GLView::handleTouchEnded(int id, float pixelX, float pixelY) {
    finishTouch(id, pixelX, pixelY, false);
}

void GLView::handleTouchCancelled(int id, float pixelX, float pixelY) {
    finishTouch(id, pixelX, pixelY, true);
}

void GLView::finishTouch(int id, float pixelX, float pixelY, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return;
    }
    // Hold the touch and forget it before dispatching: a listener may feed more input.
    RefPtr<Touch> touch = it->second;
    touches_.erase(it);
    if (finite(pixelX, pixelY)) {
        touch->moveTo(convertPixelToDesign(pixelX, pixelY));
    }
    dispatchTouch(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED,
                  touch.get());
}

void GLView::cancelAllTouches() {
    while (!touches_.empty()) {
        auto it = touches_.begin();
        const Vec2 pixel = convertDesignToPixel(it->second->getLocation());
        finishTouch(it->first, pixel.x, pixel.y, true);
    }
}

void GLView::handleKey(EventKeyboard::KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleMouseScroll(float pixelX, float pixelY, float notches) {
    if (!finite(pixelX, pixelY) || !std::isfinite(notches) || notches == 0.0f) {
        return;
    }
    EventMouse event(convertPixelToDesign(pixelX, pixelY), notches);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace engine
