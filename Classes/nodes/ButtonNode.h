#pragma once

#include <string>

#include "action/ActionQueueNode.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// Every tappable control: a picture that shrinks while pressed, clicks when touched, and on
/// release posts one named custom event with itself as the payload, after logging the
/// analytic click event its tag stands for.
///
/// A tap is a touch that began on the button and ended on it less than `TAP_DISTANCE` from
/// where it began; anything longer is a drag meant for something else (a scrolling panel).
/// A button is a pausable action queue, so animations queued on it stand still while a
/// panel is open.
class ButtonNode : public ActionQueueNode {
public:
    static constexpr float BUTTON_SIZE = 50.0f;
    static constexpr float DEFAULT_PRESSED_SCALE = 0.9f;
    static constexpr float TAP_DISTANCE = 5.0f;

    /// `icon` may be null (a button whose subclass draws its own picture).
    static ButtonNode* create(engine::Node* icon, const std::string& eventName, int touchPriority);
    ~ButtonNode() override;

    engine::Node* getIcon() const { return icon_; }
    float getPressedScale() const { return pressedScale_; }
    void setPressedScale(float scale) { pressedScale_ = scale; }
    const std::string& getEventName() const { return eventName_; }
    int getTouchPriority() const { return touchPriority_; }

    /// The touch, taken into the button's space (from its anchor) and shifted by the button's
    /// position, lies in the button's bounding box. A button drawn at zero scale (itself or an
    /// ancestor) has no area and is never touched.
    virtual bool isTouchInside(engine::Touch* touch);
    /// The button and every one of its ancestors are visible.
    virtual bool canHandleTouch();
    virtual bool init(engine::Node* icon, const std::string& eventName, int touchPriority);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

protected:
    ButtonNode() = default;
    friend class engine::Create;  // runs the protected creation step
    using ActionQueueNode::init;

    /// The test `isTouchInside` applies, for any node: shared with the panel buttons, which
    /// test their scroll view the same way.
    static bool containsTouch(const engine::Node* node, engine::Touch* touch);

private:
    engine::Node* icon_ = nullptr;  // a child, owned by the tree
    int touchPriority_ = 0;
    float pressedScale_ = DEFAULT_PRESSED_SCALE;
    std::string eventName_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
