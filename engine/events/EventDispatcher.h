#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventKeyboard;
class EventListener;
class EventListenerCustom;
class EventMouse;
class EventTouch;

/// Delivers events to listeners in fixed-priority order (lower first; equal priorities in
/// order of registration), synchronously.
///
/// Dispatch walks a snapshot of the listener list, with every listener in it retained: a
/// listener added while dispatching does not receive the event being dispatched, a listener
/// removed while dispatching receives nothing more, and a listener may dispatch another event
/// from its callback (nested dispatch).
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers and retains the listener. A listener that is already registered, or that
    /// has no callback to call, is refused (with a log line).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    /// Shorthand: a custom listener for `eventName` at priority 1, returned for removal.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// A disabled dispatcher drops every event.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// With input disabled, touches that begin, key events and wheel turns are dropped; touches
    /// already claimed still get their moves and ends, and custom events still flow (transitions).
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool isInputEnabled() const { return inputEnabled_; }

    /// True while at least one dispatch is in progress.
    bool isDispatching() const { return dispatchDepth_ > 0; }
    /// The registered listeners for a custom event name (for tests and tools).
    std::size_t getCustomListenerCount(const std::string& eventName) const;

private:
    using ListenerList = std::vector<EventListener*>;

    ListenerList* listFor(const EventListener* listener);
    static void insertSorted(ListenerList& list, EventListener* listener);
    void removeFromList(ListenerList& list, EventListener* listener);
    void dispatchCustom(EventCustom* event);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchMouse(EventMouse* event);
    void dispatchTouch(EventTouch* event);
    static std::vector<EventListener*> snapshot(const ListenerList& list);
    static void releaseSnapshot(std::vector<EventListener*>& snapshot);

    std::unordered_map<std::string, ListenerList> customListeners_;
    ListenerList touchListeners_;
    ListenerList keyboardListeners_;
    ListenerList mouseListeners_;
    bool enabled_ = true;
    bool inputEnabled_ = true;
    int dispatchDepth_ = 0;
};

}  // namespace engine
