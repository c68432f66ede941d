/*
 * Builds the base panel first, then hangs the power counter on the panel itself, above its z-order
 * 0 children; if either fails, init fails.
 */
#include "modals/PowerModalNode.h"

#include "engine/base/Create.h"
#include "nodes/PowerNode.h"

PowerModalNode* PowerModalNode::create() {
    return engine::Create::object<PowerModalNode>();
}

bool PowerModalNode::init() {
    if (!ModalNode::init()) {
        return false;
    }
    powerNode_ = PowerNode::create();
    if (!powerNode_) {
        return false;
    }
    powerNode_->setPosition(2, -270);
    addChild(powerNode_, 10);
    return true;
}
