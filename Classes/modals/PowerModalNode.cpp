#include "modals/PowerModalNode.h"

#include "nodes/PowerNode.h"
#include "shell/Creation.h"

PowerModalNode* PowerModalNode::create() { return createAutoreleased<PowerModalNode>(); }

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
