/*
 * Puts its target at a stored position in a single step, and does nothing without a target.
 */
#include "engine/actions/Place.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return Create::object<Place>(&Place::initWithPosition, position);
}

bool Place::initWithPosition(const Vec2& position) {
    position_ = position;
    // Every position is accepted as it is, so this initialisation has no failing case.
    return true;
}

void Place::execute() {
    if (Node* target = getTarget()) {
        target->setPosition(position_);
    }
}

Place* Place::clone() const {
    return Place::create(position_);
}

Place* Place::reverse() const {
    return nullptr;
}

}  // namespace engine
