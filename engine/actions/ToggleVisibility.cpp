/*
 * Inverts the visibility the target has at the moment of execution. Two runs in a row restore the
 * starting state, so a new toggle serves as the reverse.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    return Create::objectWithoutInit<ToggleVisibility>();
}

void ToggleVisibility::execute() {
    if (Node* target = getTarget()) {
        target->setVisible(!target->isVisible());
    }
}

ToggleVisibility* ToggleVisibility::clone() const {
    return ToggleVisibility::create();
}

ToggleVisibility* ToggleVisibility::reverse() const {
    return ToggleVisibility::create();
}

}  // namespace engine
