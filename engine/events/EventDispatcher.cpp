/*
 * Keeps listeners in one sorted list per custom event name, plus one list each for touch, keyboard
 * and mouse, and delivers events to them synchronously. dispatchEvent picks a path by event type,
 * and that path walks a retained copy of the matching list, so callbacks may add, remove or
 * dispatch while it runs. Registration takes one reference on the listener and removal gives it
 * back. The registered_ flag, which this class sets and clears, is what lets a walk skip a
 * listener that was removed after the copy was made. Touches add state across events: a claim made
 * in the began phase decides who receives the later phases.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// For a custom listener, operator[] creates an empty list the first time a name is used. That
// suits registration; code that only looks a name up uses find instead, so it leaves no empty
// entry behind.
EventDispatcher::ListenerList* EventDispatcher::listFor(const EventListener* listener) {
    switch (listener->getType()) {
        case EventListener::Type::CUSTOM:
            return &customListeners_[listener->getListenerID()];
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            return &touchListeners_;
        case EventListener::Type::KEYBOARD:
            return &keyboardListeners_;
        case EventListener::Type::MOUSE:
            return &mouseListeners_;
    }
    return nullptr;
}

// Relies on the list already being sorted and on fixedPriority_ being set beforehand. With
// priorities 1, 1, 5 in the list, a new listener of priority 1 goes in at index 2, just before the
// 5.
void EventDispatcher::insertSorted(ListenerList& list, EventListener* listener) {
    // After every listener of the same or a lower priority: ties keep registration order.
    auto at = std::upper_bound(
        list.begin(), list.end(), listener->fixedPriority_,
        [](int priority, const EventListener* other) { return priority < other->fixedPriority_; });
    list.insert(at, listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener) {
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener is already registered");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener has no callback and is not registered");
        return;
    }
    // The priority has to be stored before insertSorted reads it. The retain here is the reference
    // that removal later releases.
    listener->fixedPriority_ = fixedPriority;
    listener->registered_ = true;
    listener->retain();
    insertSorted(*listFor(listener), listener);
}

// An empty callback makes checkAvailable fail, so the registration is refused and the caller gets
// null instead of a listener that would never fire.
EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::removeFromList(ListenerList& list, EventListener* listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) {
        return;
    }
    // The listener leaves the list and loses its flag before the release, because the release may
    // destroy it; nothing may touch the listener after that. Clearing the claims also drops the
    // references it holds on touches.
    list.erase(it);
    listener->registered_ = false;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->clearClaims();
    }
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) {
        return;
    }
    if (listener->getType() == EventListener::Type::CUSTOM) {
        // Uses find rather than listFor, so removal never adds a map entry for the name.
        auto it = customListeners_.find(listener->getListenerID());
        if (it != customListeners_.end()) {
            removeFromList(it->second, listener);
        }
        return;
    }
    removeFromList(*listFor(listener), listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = customListeners_.find(eventName);
    if (it == customListeners_.end()) {
        return;
    }
    // Move the list out first: a listener's destructor may touch the dispatcher.
    ListenerList list;
    // The name stays in the map with an empty list, and a listener added under it during the loop
    // goes into that list and is not released here. Custom listeners hold no touch claims, so
    // there are none to clear.
    list.swap(it->second);
    for (EventListener* listener : list) {
        listener->registered_ = false;
        listener->release();
    }
}

// Gathers the listeners of the four containers and empties those before the first release, so a
// destructor that calls back into the dispatcher finds consistent, empty lists rather than one
// being iterated.
void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    for (auto& [name, list] : customListeners_) {
        all.insert(all.end(), list.begin(), list.end());
    }
    all.insert(all.end(), touchListeners_.begin(), touchListeners_.end());
    all.insert(all.end(), keyboardListeners_.begin(), keyboardListeners_.end());
    all.insert(all.end(), mouseListeners_.begin(), mouseListeners_.end());
    customListeners_.clear();
    touchListeners_.clear();
    keyboardListeners_.clear();
    mouseListeners_.clear();
    for (EventListener* listener : all) {
        listener->registered_ = false;
        if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            static_cast<EventListenerTouchOneByOne*>(listener)->clearClaims();
        }
        listener->release();
    }
}

// Counts disabled listeners too. An unknown name and a name whose listeners were all removed both
// give 0.
std::size_t EventDispatcher::getCustomListenerCount(const std::string& eventName) const {
    auto it = customListeners_.find(eventName);
    return it == customListeners_.end() ? 0 : it->second.size();
}

// The extra reference keeps each listener alive for the whole walk, even if a callback removes it.
// Each snapshot must be paired with one releaseSnapshot, or its listeners leak.
std::vector<EventListener*> EventDispatcher::snapshot(const ListenerList& list) {
    std::vector<EventListener*> copy(list);
    for (EventListener* listener : copy) {
        listener->retain();
    }
    return copy;
}

// May destroy listeners that were removed during the walk, since this can be their last reference.
void EventDispatcher::releaseSnapshot(std::vector<EventListener*>& copy) {
    for (EventListener* listener : copy) {
        listener->release();
    }
    copy.clear();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_) {
        return;
    }
    // A counter rather than a flag, because callbacks may dispatch again: a nested dispatch raises
    // it from 1 to 2 and back to 1, and isDispatching stays true for the outer one.
    ++dispatchDepth_;
    switch (event->getType()) {
        case Event::Type::CUSTOM:
            dispatchCustom(static_cast<EventCustom*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::TOUCH:
            dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::MOUSE:
            dispatchMouse(static_cast<EventMouse*>(event));
            break;
    }
    --dispatchDepth_;
}

// The event lives on this call's stack, so listeners must not keep the pointer after their
// callback returns.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    auto it = customListeners_.find(event->getEventName());
    if (it == customListeners_.end()) {
        return;
    }
    auto listeners = snapshot(it->second);
    for (EventListener* listener : listeners) {
        // Tested before each callback, so stopping the event in one listener keeps it from those
        // after it, and an event that arrives already stopped reaches nobody.
        if (event->isStopped()) {
            break;
        }
        // Read again at each step, since an earlier callback may have removed or disabled this
        // listener after the snapshot was taken.
        if (!listener->registered_ || !listener->enabled_) {
            continue;
        }
        static_cast<EventListenerCustom*>(listener)->invoke(event);
    }
    releaseSnapshot(listeners);
}

void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    if (!inputEnabled_) {
        return;
    }
    auto listeners = snapshot(keyboardListeners_);
    for (EventListener* listener : listeners) {
        if (event->isStopped()) {
            break;
        }
        if (!listener->registered_ || !listener->enabled_) {
            continue;
        }
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
        const auto& callback =
            event->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        // A listener may be registered with just one of the two callbacks, so the one for this
        // phase can be empty.
        if (callback) {
            callback(event->getKeyCode(), event);
        }
    }
    releaseSnapshot(listeners);
}

void EventDispatcher::dispatchMouse(EventMouse* event) {
    if (!inputEnabled_) {
        return;
    }
    auto listeners = snapshot(mouseListeners_);
    for (EventListener* listener : listeners) {
        if (event->isStopped()) {
            break;
        }
        if (!listener->registered_ || !listener->enabled_) {
            continue;
        }
        static_cast<EventListenerMouse*>(listener)->onMouseScroll(event);
    }
    releaseSnapshot(listeners);
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    const auto code = event->getEventCode();
    // Later phases pass even with input disabled, because ended and cancelled are where claims are
    // dropped; blocking them would leave finished touches claimed.
    if (!inputEnabled_ && code == EventTouch::EventCode::BEGAN) {
        return;
    }
    // One snapshot serves all touches of the event, so a listener added while the first touch is
    // handled does not see the second one either.
    auto listeners = snapshot(touchListeners_);
    for (Touch* touch : event->getTouches()) {
        if (!touch || event->isStopped()) {
            break;
        }
        for (EventListener* base : listeners) {
            if (event->isStopped()) {
                break;
            }
            if (!base->registered_ || !base->enabled_) {
                continue;
            }
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            // Began is offered in priority order until a swallowing listener accepts. If A accepts
            // without swallowing, B accepts and swallows, and C comes last, then A and B claim the
            // touch and C never hears of it.
            if (code == EventTouch::EventCode::BEGAN) {
                if (listener->onTouchBegan && listener->onTouchBegan(touch, event)) {
                    // The callback may have removed the listener; a removed one claims nothing.
                    if (listener->isRegistered()) {
                        listener->claim(touch);
                    }
                    // Applies even when the callback removed its own listener: the touch was
                    // accepted, so it stays hidden from the listeners behind.
                    if (listener->isSwallowTouches()) {
                        break;
                    }
                }
                continue;
            }
            if (!listener->hasClaimed(touch)) {
                continue;
            }
            // Drop the claim before the callback: an ended touch is over even if the callback
            // dispatches another touch or removes listeners.
            if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
                listener->unclaim(touch);
            }
            switch (code) {
                case EventTouch::EventCode::MOVED:
                    if (listener->onTouchMoved) {
                        listener->onTouchMoved(touch, event);
                    }
                    break;
                case EventTouch::EventCode::ENDED:
                    if (listener->onTouchEnded) {
                        listener->onTouchEnded(touch, event);
                    }
                    break;
                case EventTouch::EventCode::CANCELLED:
                    if (listener->onTouchCancelled) {
                        listener->onTouchCancelled(touch, event);
                    }
                    break;
                case EventTouch::EventCode::BEGAN:
                    break;
            }
            // Reached only by a listener that had claimed the touch, and it ends the walk even if
            // that listener has no callback for this phase. The next touch starts again from the
            // first listener.
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
    releaseSnapshot(listeners);
}

}  // namespace engine
