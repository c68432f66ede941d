#include "engine/actions/RemoveSelf.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return Create::object<RemoveSelf>(&RemoveSelf::initWithCleanup, cleanup);
}

bool RemoveSelf::initWithCleanup(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::execute() {
    Node* target = getTarget();
    if (!target || !target->getParent()) {
        return;
    }
    // The parent may hold the last reference; the node must outlive its own removal call.
    RefPtr<Node> hold(target);
    target->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(cleanup_);
}

RemoveSelf* RemoveSelf::reverse() const {
    return nullptr;
}

}  // namespace engine
