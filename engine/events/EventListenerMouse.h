#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/EventMouse.h"

namespace engine {

/// Receives turns of the mouse wheel. A listener that uses the turn stops its propagation,
/// so whatever lies behind it does not scroll too.
class EventListenerMouse : public EventListener {
public:
    static const char* const LISTENER_ID;

    static EventListenerMouse* create();

    std::function<void(EventMouse*)> onMouseScroll;

    bool checkAvailable() override { return static_cast<bool>(onMouseScroll); }

private:
    EventListenerMouse();
    friend class Create;
};

}  // namespace engine
