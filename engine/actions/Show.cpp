/*
 * Makes the target visible when it executes and does nothing without a target; it adds no state,
 * so a clone is a new instance.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return Create::objectWithoutInit<Show>();
}

void Show::execute() {
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

Show* Show::clone() const {
    return Show::create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

}  // namespace engine
