/*
 * Checks which listeners an event reaches, in what order, and what happens when callbacks change
 * the dispatcher while it is delivering. Callbacks append labels to a shared log, and each test
 * compares that log with the expected sequence. Lower priority numbers come first, and stopping an
 * event ends its round. Touches add a claim: a listener that accepts the beginning of a touch also
 * gets the rest of it, and may hide it from those behind.
 */
#include "engine/events/EventDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Gives each test its own dispatcher, so listeners and the input switch do not carry over to the
// next test.
class EventDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The dispatcher gives up its references first, so that the drain can release the
        // remaining ones from create.
        dispatcher_.removeAllEventListeners();
        AutoreleasePool::getInstance().drain();
    }

    // Registers a listener that appends its label to log_ when called. The pointer returned is not
    // owned by the caller.
    EventListenerCustom* listen(const std::string& name, int priority, const std::string& label) {
        auto* listener = EventListenerCustom::create(
            name, [this, label](EventCustom*) { log_.push_back(label); });
        dispatcher_.addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    EventDispatcher dispatcher_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(EventDispatcherTest, LowerPriorityFirstTiesInRegistrationOrder) {
    listen("e", 5, "five-a");
    // Registered second but called first; the two listeners at 5 keep the order in which they were
    // added.
    listen("e", -1, "minus-one");
    listen("e", 5, "five-b");
    listen("e", 2, "two");
    listen("other", 0, "other");
    dispatcher_.dispatchCustomEvent("e");
    EXPECT_EQ(log_, (Log{"minus-one", "two", "five-a", "five-b"}));
}

TEST_F(EventDispatcherTest, CustomEventCarriesNameAndUserData) {
    int payload = 41;
    std::string seenName;
    void* seenData = nullptr;
    dispatcher_.addCustomEventListener("payload", [&](EventCustom* e) {
        seenName = e->getEventName();
        seenData = e->getUserData();
        // Works on the test's own variable through the untyped pointer, so 41 becomes 42 only if
        // the pointer arrived unchanged.
        ++*static_cast<int*>(e->getUserData());
    });
    dispatcher_.dispatchCustomEvent("payload", &payload);
    EXPECT_EQ(seenName, "payload");
    EXPECT_EQ(seenData, &payload);
    EXPECT_EQ(payload, 42);
}

TEST_F(EventDispatcherTest, ListenersAddedDuringDispatchWaitForTheNextEvent) {
    auto* adder = EventListenerCustom::create("e", [this](EventCustom*) {
        log_.push_back("adder");
        // True in the first call only, when the log holds just "adder". At the second event "late"
        // runs first and the log has three entries when this is reached, so no second one is
        // added.
        if (log_.size() == 1) {
            listen("e", 0, "late");  // a lower priority than the adder's, still not this time
        }
    });
    dispatcher_.addEventListenerWithFixedPriority(adder, 1);
    dispatcher_.dispatchCustomEvent("e");
    EXPECT_EQ(log_, (Log{"adder"}));
    dispatcher_.dispatchCustomEvent("e");
    EXPECT_EQ(log_, (Log{"adder", "late", "adder"}));
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringDispatchGetNothingMore) {
    EventListenerCustom* victim = nullptr;
    EventListenerCustom* self = nullptr;
    // Both pointers are captured by reference because neither has its final value when the
    // callback is made.
    self = EventListenerCustom::create("e", [&](EventCustom*) {
        log_.push_back("remover");
        dispatcher_.removeEventListener(victim);
        dispatcher_.removeEventListener(self);  // its own callback keeps running safely
        log_.push_back("still here");
    });
    dispatcher_.addEventListenerWithFixedPriority(self, 1);
    // Placed behind the remover, so it is removed after the event has started but before its own
    // turn.
    victim = listen("e", 2, "victim");
    // Otherwise the pool would keep the removed listeners alive and hide a dispatcher that frees a
    // listener during its own callback.
    AutoreleasePool::getInstance().drain();  // only the dispatcher holds them now
    dispatcher_.dispatchCustomEvent("e");
    // Reaches nobody, since both removals have taken effect; the log stays at the two entries of
    // the first event.
    dispatcher_.dispatchCustomEvent("e");
    EXPECT_EQ(log_, (Log{"remover", "still here"}));
    EXPECT_EQ(dispatcher_.getCustomListenerCount("e"), 0u);
}

TEST_F(EventDispatcherTest, NestedDispatchRunsInsideTheOuterOne) {
    dispatcher_.addCustomEventListener("outer", [this](EventCustom*) {
        log_.push_back("outer begins");
        // The inner event is delivered in full before this call returns, which is why "inner"
        // stands between the two outer entries.
        dispatcher_.dispatchCustomEvent("inner");
        log_.push_back("outer ends");
    });
    dispatcher_.addCustomEventListener("inner", [this](EventCustom*) {
        EXPECT_TRUE(dispatcher_.isDispatching());
        log_.push_back("inner");
    });
    dispatcher_.dispatchCustomEvent("outer");
    EXPECT_EQ(log_, (Log{"outer begins", "inner", "outer ends"}));
    // The end of the inner event alone must not clear the state; it goes only once the outer one
    // is finished.
    EXPECT_FALSE(dispatcher_.isDispatching());
}

TEST_F(EventDispatcherTest, StopPropagationDisabledListenersAndRemovalByName) {
    auto* stopper = EventListenerCustom::create("e", [this](EventCustom* e) {
        log_.push_back("stopper");
        e->stopPropagation();
    });
    // Its priority puts it ahead of the stopper, so its absence from the log is due to being
    // disabled and not to the stop.
    auto* disabled = listen("e", 0, "disabled");
    disabled->setEnabled(false);
    dispatcher_.addEventListenerWithFixedPriority(stopper, 1);
    listen("e", 2, "after stop");
    dispatcher_.dispatchCustomEvent("e");
    EXPECT_EQ(log_, (Log{"stopper"}));
    dispatcher_.removeCustomEventListeners("e");
    // The listener can still be asked after its removal, because the pool holds the reference from
    // create until the teardown.
    EXPECT_FALSE(stopper->isRegistered());
    dispatcher_.dispatchCustomEvent("e");
    EXPECT_EQ(log_, (Log{"stopper"}));
}

TEST_F(EventDispatcherTest, RefusesDoubleRegistrationAndListenersWithoutCallback) {
    auto* listener = listen("e", 1, "once");
    LogCapture logged;
    // Refused with a log line. Had it been accepted, the single event below would log "once"
    // twice.
    dispatcher_.addEventListenerWithFixedPriority(listener, 3);
    // Created with no callback set, so it could not react to anything and is turned away.
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher_.addEventListenerWithFixedPriority(empty, 1);
    EXPECT_THAT(
        logged.lines(),
        ::testing::ElementsAre("EventDispatcher: listener is already registered",
                               "EventDispatcher: listener has no callback and is not registered"));
    EXPECT_FALSE(empty->isRegistered());
    dispatcher_.dispatchCustomEvent("e");
    EXPECT_EQ(log_, (Log{"once"}));
}

TEST_F(EventDispatcherTest, KeyboardListenersGetPressAndRelease) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
        log_.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back down" : "other down");
    };
    keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event* e) {
        log_.push_back("up");
        e->stopPropagation();
    };
    // One callback is enough to be registered. The press also comes its way and has to be skipped,
    // as onKeyPressed is unset.
    auto* second = EventListenerKeyboard::create();
    second->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { log_.push_back("second"); };
    dispatcher_.addEventListenerWithFixedPriority(keys, 1);
    dispatcher_.addEventListenerWithFixedPriority(second, 2);
    EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher_.dispatchEvent(&down);
    // The first listener stops the release, so "second" does not appear in the log.
    dispatcher_.dispatchEvent(&up);
    EXPECT_EQ(log_, (Log{"back down", "up"}));
}

TEST_F(EventDispatcherTest, WheelTurnsReachMouseListenersInPriorityOrderUntilOneTakesThem) {
    auto listenWheel = [this](const std::string& label, int priority, bool takes) {
        auto* wheel = EventListenerMouse::create();
        // Logs the scroll amount and the x position as whole numbers, since to_string would write
        // a float as -2.000000.
        wheel->onMouseScroll = [this, label, takes](EventMouse* event) {
            log_.push_back(label + " " + std::to_string(static_cast<int>(event->getScrollY())) +
                           " at " + std::to_string(static_cast<int>(event->getLocation().x)));
            if (takes) {
                event->stopPropagation();
            }
        };
        dispatcher_.addEventListenerWithFixedPriority(wheel, priority);
        return wheel;
    };
    listenWheel("behind", 5, false);
    // Added after "behind" yet called before it, because of the lower priority.
    EventListenerMouse* front = listenWheel("front", 1, false);
    EventMouse turn(Vec2{30, 40}, -2);
    dispatcher_.dispatchEvent(&turn);
    EXPECT_EQ(log_, (Log{"front -2 at 30", "behind -2 at 30"}));

    log_.clear();
    dispatcher_.removeEventListener(front);
    // Sits at 2, ahead of "behind" at 5, and stops the event there. The listener at 1 was removed
    // above so that this one comes first.
    listenWheel("taker", 2, true);
    EventMouse again(Vec2{7, 8}, 1);
    dispatcher_.dispatchEvent(&again);
    EXPECT_EQ(log_, (Log{"taker 1 at 7"}));

    log_.clear();
    // With input switched off a wheel turn is dropped before it reaches the two listeners still
    // registered.
    dispatcher_.setInputEnabled(false);
    EventMouse dropped(Vec2{7, 8}, 1);
    dispatcher_.dispatchEvent(&dropped);
    EXPECT_TRUE(log_.empty());
    // A mouse listener needs its callback.
    LogCapture logged;
    dispatcher_.addEventListenerWithFixedPriority(EventListenerMouse::create(), 1);
    EXPECT_THAT(
        logged.lines(),
        ::testing::ElementsAre("EventDispatcher: listener has no callback and is not registered"));
}

// --- Touches ---------------------------------------------------------------------------------

class TouchDispatchTest : public EventDispatcherTest {
protected:
    // Registers a listener that logs each phase of a touch. The claims flag is what onTouchBegan
    // returns, and the swallows flag says whether a claimed touch is kept from later listeners.
    EventListenerTouchOneByOne* touchListener(const std::string& label, int priority, bool claims,
                                              bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, label, claims](Touch*, Event*) {
            log_.push_back(label + " began");
            return claims;
        };
        listener->onTouchMoved = [this, label](Touch*, Event*) {
            log_.push_back(label + " moved");
        };
        listener->onTouchEnded = [this, label](Touch*, Event*) {
            log_.push_back(label + " ended");
        };
        listener->onTouchCancelled = [this, label](Touch*, Event*) {
            log_.push_back(label + " cancelled");
        };
        dispatcher_.addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    // Sends one phase with the same Touch object each time, so the dispatcher can connect later
    // phases with the claim made at the beginning.
    void send(EventTouch::EventCode code) {
        EventTouch event(code, {touch_.get()});
        dispatcher_.dispatchEvent(&event);
    }

    // A new object starts with one reference and the RefPtr adds a second, so the touch would
    // outlive the fixture unless the first is given up.
    RefPtr<Touch> touch_{[] {
        auto* t = new Touch();
        t->setTouchInfo(0, {10, 10});
        return t;
    }()};
    // To be called exactly once per test: left out, the touch leaks, and a second call would
    // destroy it while touch_ still points to it.
    void releaseCreationReference() { touch_->release(); }
};

TEST_F(TouchDispatchTest, ClaimingListenerGetsTheRestOfTheTouch) {
    releaseCreationReference();
    touchListener("board", 15, true, false);
    // Asked first because of priority 5, but it declines and hears nothing more of this touch. The
    // other two follow at 12 and 15, although the board was added before the gem.
    touchListener("panel", 5, false, false);
    touchListener("gem", 12, true, false);
    send(EventTouch::EventCode::BEGAN);
    send(EventTouch::EventCode::MOVED);
    send(EventTouch::EventCode::ENDED);
    send(EventTouch::EventCode::MOVED);  // over: nobody hears of it
    EXPECT_EQ(log_, (Log{"panel began", "gem began", "board began", "gem moved", "board moved",
                         "gem ended", "board ended"}));
}

TEST_F(TouchDispatchTest, SwallowingClaimHidesTheTouchFromLaterListeners) {
    releaseCreationReference();
    touchListener("button", 2, true, true);
    touchListener("board", 15, true, false);
    // Asked first, but as it declines the touch, its swallow flag has no effect and the button at
    // 2 still gets it. The button claims and swallows, so the board at 15 hears neither the
    // beginning nor the cancellation.
    touchListener("refuser", 1, false, true);  // swallows, but only what it claims
    send(EventTouch::EventCode::BEGAN);
    send(EventTouch::EventCode::CANCELLED);
    EXPECT_EQ(log_, (Log{"refuser began", "button began", "button cancelled"}));
}

TEST_F(TouchDispatchTest, RemovedOrDisabledListenerLosesItsTouch) {
    releaseCreationReference();
    auto* gem = touchListener("gem", 12, true, false);
    auto* board = touchListener("board", 15, true, false);
    send(EventTouch::EventCode::BEGAN);
    // Both listeners hold a claim here. One is removed and the other only disabled, and either
    // change is enough to lose the end of the touch; no cancellation is sent in its place.
    dispatcher_.removeEventListener(gem);
    board->setEnabled(false);
    send(EventTouch::EventCode::ENDED);
    EXPECT_EQ(log_, (Log{"gem began", "board began"}));
}

TEST_F(TouchDispatchTest, InputDisabledDropsNewTouchesButFinishesClaimedOnes) {
    releaseCreationReference();
    touchListener("board", 15, true, false);
    send(EventTouch::EventCode::BEGAN);
    dispatcher_.setInputEnabled(false);
    // The board claimed this touch while input was on, so it still gets the end and is not left
    // with a touch that never finishes.
    send(EventTouch::EventCode::ENDED);
    // A new touch is dropped while input is off, so no second "board began" follows.
    send(EventTouch::EventCode::BEGAN);
    dispatcher_.setInputEnabled(true);
    EXPECT_EQ(log_, (Log{"board began", "board ended"}));
}

TEST(TouchTest, TracksStartPreviousAndDelta) {
    Touch touch;
    touch.setTouchInfo(3, {1, 2});
    touch.moveTo({4, 6});
    touch.moveTo({5, 8});
    EXPECT_EQ(touch.getID(), 3);
    EXPECT_EQ(touch.getStartLocation(), Vec2(1, 2));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(4, 6));
    EXPECT_EQ(touch.getLocation(), Vec2(5, 8));
    // Measured from the previous position and not from the start: (5, 8) minus (4, 6) is (1, 2).
    // The start stays where the touch was first set.
    EXPECT_EQ(touch.getDelta(), Vec2(1, 2));
}

}  // namespace
}  // namespace engine
