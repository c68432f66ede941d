#pragma once

#include "action/ActionQueueNode.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {
class Event;
class FiniteTimeAction;
class Touch;
}  // namespace engine

/// The tutorial's overlay on the board screen: holds every tutorial screen as an invisible
/// child (tagged with its screen number), fades one in at a time and lets a tap dismiss it.
///
/// Appearing and dismissing play one after another on the node's own queue (a pausable
/// action queue), so a dismissal still fading finishes before the next screen comes in. The
/// screen that appeared last stays current after it has faded out, until the next one
/// appears. The node starts hidden.
///
/// Its touch listener never swallows: the board and the gems, served after it, still receive
/// the touch; the buttons and panels served before it keep a touch they claim from it.
class TutorialNode : public ActionQueueNode {
public:
    /// Served with the board screen, after the buttons (7) and before the gems (12).
    static constexpr int TOUCH_PRIORITY = 10;
    static constexpr float FADE_DURATION = 0.2f;
    /// How far a screen steps aside while the level track is shown, and how long it takes.
    static constexpr float ASIDE_DISTANCE = 500.0f;
    static constexpr float ASIDE_DURATION = 0.6f;
    /// No screen has appeared yet.
    static constexpr int NO_SCREEN = -1;

    static TutorialNode* create();
    ~TutorialNode() override;

    bool init() override;

    /// The screen with this tag, or null.
    engine::Node* getScreen(int tag) const;
    /// The screen that appeared last, or null before the first appearance.
    engine::Node* getCurrentScreen() const { return currentScreen_; }
    /// The current screen's tag, or `NO_SCREEN`.
    int getCurrentScreenTag() const;
    /// Shown with a current screen: what the player sees over the board.
    bool isShowingScreen() const { return isVisible() && currentScreen_ != nullptr; }
    /// Between a hide action and the show action after it.
    bool isSteppedAside() const { return steppedAside_; }

    /// An instant action bound to this node; when it plays, the node queues: `screen`
    /// becomes the current screen and the node shows, then `screen` fades in over 0.2 s.
    engine::FiniteTimeAction* initTutorialAppearAction(engine::Node* screen);
    /// Queues the dismissal: the current screen fades out over 0.2 s, then the node hides.
    /// The current screen stays current.
    void runTutorialDisappearAction();
    /// For a tap whose tutorial action could not be taken: an explanation screen comes back
    /// once its dismissal has faded, so the player can always tap it again. (A swipe screen
    /// stays dismissed, as after any tap: its swipe is still taken.)
    void runTutorialRestoreAction();
    /// An instant action bound to this node; when it plays while a screen is shown, it
    /// dismisses that screen. A swipe the tutorial took gives way with it: one made without a
    /// touch (a key, a controller) never dismissed its swipe screen on its own.
    engine::FiniteTimeAction* initTutorialDismissAction();
    /// The current screen moves 500 to the left over 0.6 s, then the node hides: the board
    /// gives way to the level track. Only while a screen is shown.
    engine::FiniteTimeAction* initTutorialHideAction();
    /// The reverse: the node shows, the current screen moves 500 back to the right.
    engine::FiniteTimeAction* initTutorialShowAction();

    /// Claims a touch only while the node is visible, and dismisses the screen at once.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// The end of a claimed touch posts `TUTORIAL_ACTION`.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

protected:
    TutorialNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    using ActionQueueNode::init;

    /// The sequence an appearance queues.
    engine::FiniteTimeAction* createAppearSequence(engine::Node* screen);
    /// The first part of it: `screen` becomes current, the node shows, and a screen shown
    /// before it is put out.
    void makeCurrent(engine::Node* screen);

    engine::Node* currentScreen_ = nullptr;  // one of the children, owned by the tree
    bool steppedAside_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
