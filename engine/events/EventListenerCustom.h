/*
 * Declares the listener that pairs one event name with one callback; it is made through create and
 * called by the dispatcher through invoke.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

/// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    // The dispatcher asks this before registering, so an empty callback is refused there.
    bool checkAvailable() override { return static_cast<bool>(onEvent_); }
    void invoke(EventCustom* event) const;

private:
    EventListenerCustom();
    friend class Create;
    bool initWithEvent(const std::string& eventName, std::function<void(EventCustom*)> callback);

    std::function<void(EventCustom*)> onEvent_;
};

}  // namespace engine
