#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
class ScrollView;
class Sprite;
}  // namespace engine

/// A slide-in panel: a framed, scrolling sheet of paper that rests one screen to the right of
/// the visible area, hidden, until the modal stack opens it.
///
/// Content goes into the scroll view's content with `addModalNode`; its x = 0 lies on the
/// view's horizontal centre and y grows upwards from the content's foot. While visible, the
/// panel swallows every touch its buttons (priority 2) do not take (priority 5).
class ModalNode : public engine::Node {
public:
    static constexpr float VIEW_WIDTH = 330.0f;
    static constexpr float VIEW_HEIGHT = 495.0f;
    static constexpr int TOUCH_PRIORITY = 5;
    /// The close button's tag on every closable panel (also its analytic click type).
    static constexpr int CLOSE_BUTTON_TAG = 6;

    static ModalNode* create();
    ~ModalNode() override;

    bool init() override;

    void addModalNode(engine::Node* node) const;
    /// The content's child with that tag, or null.
    engine::Node* getModalNode(int tag) const;
    /// Sets the content height (never below the view's), turns the scroll bar on exactly when
    /// the content is taller than the view, shows the content from its top, and stretches the
    /// tiled paper over all of it.
    void setContentHeight(int height) const;
    int getContentHeight() const;

    engine::ScrollView* getScrollView() const { return scrollView_; }

    /// True when the panel stands where it shows: on the visible area's vertical centre line.
    bool isAtCentre() const;
    /// Whether the board stands still (animations and game sounds) while this panel is the
    /// first one open: the menu and what opens from it take the player away from the game.
    virtual bool pausesBoard() const { return true; }

    /// Moves the panel by (dx, 0) over 0.6 s with back in-out easing, targeted at it.
    static engine::FiniteTimeAction* createMoveAction(ModalNode* modal, float dx);
    /// From its resting place to the centre.
    static engine::FiniteTimeAction* initAppearAction(ModalNode* modal);
    /// From the centre out to the left, when another panel is pushed over it.
    static engine::FiniteTimeAction* initPushStackAction(ModalNode* modal);
    /// From the centre back out to the right.
    static engine::FiniteTimeAction* initDisappearAction(ModalNode* modal);
    /// From the left back to the centre, when the panel above it closes.
    static engine::FiniteTimeAction* initPopStackAction(ModalNode* modal);
    /// Posts MODAL_UPDATE with the panel (its content is refreshed at once), then shows it.
    static engine::FiniteTimeAction* initActivationAction(ModalNode* modal);
    static engine::FiniteTimeAction* initDeactivationAction(ModalNode* modal);

    void onEnter() override;
    void onExit() override;

private:
    engine::ScrollView* scrollView_ = nullptr;  // child
    engine::Sprite* background_ = nullptr;      // child of the scroll view's content
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
