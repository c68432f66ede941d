/*
 * Builds a listener bound to one event name and forwards matching events to its callback. The name
 * becomes the listener id, which the dispatcher uses as the key of its list.
 */
#include "engine/events/EventListenerCustom.h"

#include "engine/base/Create.h"

namespace engine {

// The name is not known yet here; initWithEvent sets the id, which must happen before
// registration.
EventListenerCustom::EventListenerCustom() : EventListener(Type::CUSTOM, "") {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return Create::object<EventListenerCustom>(&EventListenerCustom::initWithEvent, eventName,
                                               std::move(callback));
}

bool EventListenerCustom::initWithEvent(const std::string& eventName,
                                        std::function<void(EventCustom*)> callback) {
    // The listener id is the event's name: the dispatcher files custom listeners under it.
    setListenerID(eventName);
    onEvent_ = std::move(callback);
    return true;
}

// Does nothing when the callback is empty.
void EventListenerCustom::invoke(EventCustom* event) const {
    if (onEvent_) {
        onEvent_(event);
    }
}

}  // namespace engine
