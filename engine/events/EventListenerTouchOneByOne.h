#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class Event;

/// Takes touches one at a time: a touch it claims in `onTouchBegan` (by answering true) comes
/// back to it in moved, ended and cancelled. A swallowing listener's claim hides the touch
/// from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const char* const LISTENER_ID;

    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    /// Without `onTouchBegan` the listener can never claim a touch.
    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }

    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(const Touch* touch);
    void clearClaims() { claimedTouches_.clear(); }

private:
    EventListenerTouchOneByOne();
    friend class Create;

    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimedTouches_;
};

}  // namespace engine
