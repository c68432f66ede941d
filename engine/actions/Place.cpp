#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    action->autorelease();
    return action;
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
