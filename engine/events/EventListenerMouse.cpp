/*
 * Creates mouse wheel listeners, which share one fixed id and need onMouseScroll set before they
 * can be registered.
 */
#include "engine/events/EventListenerMouse.h"

#include "engine/base/Create.h"

namespace engine {

const char* const EventListenerMouse::LISTENER_ID = "__mouse";

EventListenerMouse::EventListenerMouse() : EventListener(Type::MOUSE, LISTENER_ID) {}

EventListenerMouse* EventListenerMouse::create() {
    return Create::objectWithoutInit<EventListenerMouse>();
}

}  // namespace engine
