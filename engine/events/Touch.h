#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One finger (or the mouse) from press to release; locations in design units, y up.
///
/// The view keeps one Touch per active id and updates it in place, so a listener that claimed
/// a touch sees the same object in every later phase.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    /// Movement since the previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }

    /// Starts the touch at a location: start, previous and current are all set to it.
    void setTouchInfo(int id, const Vec2& location) {
        id_ = id;
        location_ = location;
        previousLocation_ = location;
        startLocation_ = location;
    }
    /// Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location) {
        previousLocation_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
