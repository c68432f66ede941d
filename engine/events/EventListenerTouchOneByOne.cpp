/*
 * Keeps the set of touches a listener has claimed, which the dispatcher fills in the began phase
 * and consults in later ones. Touches are matched by object address, not by id.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

const char* const EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return Create::objectWithoutInit<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(claimedTouches_.begin(), claimedTouches_.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

// Claiming the same touch twice keeps a single entry. The RefPtr holds the touch, so its address
// cannot be reused while the claim lasts.
void EventListenerTouchOneByOne::claim(Touch* touch) {
    if (!hasClaimed(touch)) {
        claimedTouches_.emplace_back(touch);
    }
}

// A touch that was not claimed is ignored.
void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    claimedTouches_.erase(
        std::remove_if(claimedTouches_.begin(), claimedTouches_.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
        claimedTouches_.end());
}

}  // namespace engine
