/*
 * Shows the tutorial's screens one at a time and turns touches into progress. A press fades the
 * current screen out and the release sends TUTORIAL_ACTION. The run methods put their work on this
 * node's own queue, while the init methods return actions for a caller to play, some of which
 * queue work here in turn. All of them share currentScreen_, which makeCurrent() sets.
 */
#include "tutorial/TutorialNode.h"

#include "action/EventType.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "tutorial/TutorialScreen.h"

TutorialNode* TutorialNode::create() {
    return engine::Create::object<TutorialNode>();
}

TutorialNode::~TutorialNode() = default;

bool TutorialNode::init() {
    setPausable(true);
    if (!ActionQueueNode::init()) {
        return false;
    }
    // Hidden until makeCurrent() shows it; while hidden, onTouchBegan() claims no touch.
    setVisible(false);

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // A claimed touch still travels on to later listeners, so the swipe or button press a screen
    // asks for can be handled beneath the overlay.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };
    return true;
}

engine::Node* TutorialNode::getScreen(int tag) const {
    return tag == NO_SCREEN ? nullptr : getChildByTag(tag);
}

// Still names the last screen after it has faded or stepped aside, since no dismissal resets
// currentScreen_. The steps that look for a follower depend on this: the tap has already begun the
// fade when they ask.
int TutorialNode::getCurrentScreenTag() const {
    return currentScreen_ ? currentScreen_->getTag() : NO_SCREEN;
}

// makeCurrent() runs as the first step of the played sequence, so the node is visible before the
// fade starts; otherwise the screen would fade in under a hidden parent.
engine::FiniteTimeAction* TutorialNode::createAppearSequence(engine::Node* screen) {
    return engine::Sequence::create({
        engine::CallFunc::create([this, screen] { makeCurrent(screen); }),
        engine::TargetedAction::create(screen, engine::FadeIn::create(FADE_DURATION)),
    });
}

void TutorialNode::makeCurrent(engine::Node* screen) {
    // One screen at a time: a screen that came back for a tap the director could not take
    // may still stand when the next one appears.
    if (currentScreen_ && currentScreen_ != screen) {
        currentScreen_->setOpacity(0);
    }
    currentScreen_ = screen;
    setVisible(true);
}

engine::FiniteTimeAction* TutorialNode::initTutorialAppearAction(engine::Node* screen) {
    if (!screen || screen->getParent() != this) {
        return nullptr;  // only its own screens; the builder ignores a null action
    }
    // Built when played: by then this queue may hold a dismissal still fading, and the
    // appearance waits for it.
    engine::RefPtr<engine::Node> held = screen;
    // The captured reference keeps the screen alive for as long as the action waits to be played.
    return engine::TargetedAction::create(this, engine::CallFunc::create([this, held] {
                                              runOrQueueAction(createAppearSequence(held.get()));
                                          }));
}

void TutorialNode::runTutorialDisappearAction() {
    engine::FiniteTimeAction* hide = engine::CallFunc::create([this] { setVisible(false); });
    if (!currentScreen_) {
        runOrQueueAction(hide);
        return;
    }
    // The node is hidden only after the fade, which would otherwise not be seen.
    runOrQueueAction(engine::Sequence::create({
        engine::TargetedAction::create(currentScreen_, engine::FadeOut::create(FADE_DURATION)),
        hide,
    }));
}

void TutorialNode::runTutorialRestoreAction() {
    // A swipe screen is left by its swipe, which is still taken while it is current: a tap
    // on it only ever dismisses it.
    if (currentScreen_ && !TutorialScreen::isSwipeScreen(currentScreen_->getTag())) {
        // Queued behind a fade-out still running. As the screen is already current, makeCurrent()
        // leaves its opacity alone and just makes the node visible again.
        runOrQueueAction(createAppearSequence(currentScreen_));
    }
}

engine::FiniteTimeAction* TutorialNode::initTutorialDismissAction() {
    // The question is asked when the action plays, not when it is built, because a tap in between
    // may change the answer.
    return engine::TargetedAction::create(this, engine::CallFunc::create([this] {
                                              if (isShowingScreen()) {
                                                  runTutorialDisappearAction();
                                              }
                                          }));
}

// Slides the screen that is current at the time of the call; a later change of screen does not
// redirect the action. The move is relative, so each hide needs one show: two hides in a row would
// leave the screen two ASIDE_DISTANCE to the left.
engine::FiniteTimeAction* TutorialNode::initTutorialHideAction() {
    if (!currentScreen_) {
        return nullptr;
    }
    return engine::Sequence::create({
        engine::TargetedAction::create(
            currentScreen_, engine::EaseBackInOut::create(
                                engine::MoveBy::create(ASIDE_DURATION, {-ASIDE_DISTANCE, 0.0f}))),
        engine::TargetedAction::create(this, engine::CallFunc::create([this] {
                                           setVisible(false);
                                           steppedAside_ = true;
                                       })),
    });
}

engine::FiniteTimeAction* TutorialNode::initTutorialShowAction() {
    if (!currentScreen_) {
        return nullptr;
    }
    // The reverse order of the hide: visible first, so that the slide back is seen. From x -
    // ASIDE_DISTANCE the screen returns to x.
    return engine::Sequence::create({
        engine::TargetedAction::create(this, engine::CallFunc::create([this] {
                                           steppedAside_ = false;
                                           setVisible(true);
                                       })),
        engine::TargetedAction::create(
            currentScreen_, engine::EaseBackInOut::create(
                                engine::MoveBy::create(ASIDE_DURATION, {ASIDE_DISTANCE, 0.0f}))),
    });
}

bool TutorialNode::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!isVisible()) {
        return false;  // not claimed: the touch goes on as if there were no tutorial
    }
    // The dismissal is queued on the press, before the release sends its event, so a screen that
    // appears in answer waits behind the fade.
    runTutorialDisappearAction();
    return true;
}

// Called only for a touch that onTouchBegan() claimed.
void TutorialNode::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::TUTORIAL_ACTION);
}

void TutorialNode::onEnter() {
    ActionQueueNode::onEnter();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), TOUCH_PRIORITY);
}

// A listener with a fixed priority is not tied to a node's life, and its callbacks hold a bare
// pointer to this one, so it must be taken off the dispatcher here.
void TutorialNode::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
        touchListener_.get());
    ActionQueueNode::onExit();
}
