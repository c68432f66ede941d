#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec2.h"

namespace engine {

/// A turn of the mouse wheel over the view, where the pointer stands.
///
/// The amount is in wheel notches (fractions for smooth wheels and touchpads), positive when
/// the wheel turns away from the user: what asks to see the content further up.
class EventMouse : public Event {
public:
    EventMouse(const Vec2& location, float scrollY)
        : Event(Type::MOUSE), location_(location), scrollY_(scrollY) {}

    /// The pointer, in design units (origin bottom left).
    const Vec2& getLocation() const { return location_; }
    float getScrollY() const { return scrollY_; }

private:
    Vec2 location_;
    float scrollY_;
};

}  // namespace engine
