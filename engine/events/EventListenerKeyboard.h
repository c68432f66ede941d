/*
 * Declares a listener with separate, publicly assignable callbacks for key presses and key
 * releases, each given the key code and the event.
 */
#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace engine {

/// Receives key presses and releases.
class EventListenerKeyboard : public EventListener {
public:
    static const char* const LISTENER_ID;

    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // One callback is enough to register; the dispatcher skips the phase whose callback is empty.
    bool checkAvailable() override { return onKeyPressed || onKeyReleased; }

private:
    EventListenerKeyboard();
    friend class Create;
};

}  // namespace engine
