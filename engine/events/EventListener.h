#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;

/// Base of the listeners: what kind of event it takes, whether it is on, where it is queued.
///
/// The dispatcher retains a registered listener and keeps it in a list per listener id
/// (the custom event's name, or one id per listener kind), sorted by fixed priority.
class EventListener : public Ref {
public:
    enum class Type { CUSTOM, TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE };

    Type getType() const { return type_; }
    const std::string& getListenerID() const { return listenerID_; }

    /// A disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// True while added to a dispatcher (false again once removed).
    bool isRegistered() const { return registered_; }

    /// True when the listener has what it needs to receive events (a callback).
    virtual bool checkAvailable() = 0;

protected:
    EventListener(Type type, std::string listenerID)
        : type_(type), listenerID_(std::move(listenerID)) {}
    /// Only before the listener is registered: the dispatcher files it under its id.
    void setListenerID(std::string listenerID) { listenerID_ = std::move(listenerID); }

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerID_;
    bool enabled_ = true;
    bool registered_ = false;
    int fixedPriority_ = 0;
};

}  // namespace engine
