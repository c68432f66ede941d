/*
 * Switches its target's visibility off in a single step, and does nothing without a target.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return Create::objectWithoutInit<Hide>();
}

void Hide::execute() {
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

Hide* Hide::clone() const {
    return Hide::create();
}

ActionInstant* Hide::reverse() const {
    // Whether the target was visible before is not recorded, so the reverse is a plain show.
    return Show::create();
}

}  // namespace engine
