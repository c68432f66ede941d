#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom::EventListenerCustom(const std::string& eventName,
                                         std::function<void(EventCustom*)> callback)
    : EventListener(Type::CUSTOM, eventName), onEvent_(std::move(callback)) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

void EventListenerCustom::invoke(EventCustom* event) const {
    if (onEvent_) {
        onEvent_(event);
    }
}

}  // namespace engine
