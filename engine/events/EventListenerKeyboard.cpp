/*
 * Creates keyboard listeners, which share one fixed id and start without callbacks, so the caller
 * must set one before registering.
 */
#include "engine/events/EventListenerKeyboard.h"

#include "engine/base/Create.h"

namespace engine {

const char* const EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard::EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return Create::objectWithoutInit<EventListenerKeyboard>();
}

}  // namespace engine
