/*
 * Keeps the order of the open panels as one current pointer plus a queue of those below it, while
 * the child list supplies the panels themselves by tag. Panels are registered first; push and pop
 * then change only this bookkeeping and do not show, hide or move a panel. isAtRest compares the
 * bookkeeping with what the children show.
 */
#include "modals/ModalStack.h"

#include "engine/base/Create.h"
#include "modals/ModalNode.h"

ModalStack* ModalStack::create() {
    return engine::Create::object<ModalStack>();
}

bool ModalStack::init() {
    return engine::Node::init();
}

void ModalStack::registerModal(ModalNode* modal, int id) {
    if (modal) {
        addChild(modal, 0, id);
    }
}

ModalNode* ModalStack::getModalNode(int id) const {
    return dynamic_cast<ModalNode*>(getChildByTag(id));
}

ModalNode* ModalStack::getPreviousModal() const {
    return earlierModals_.empty() ? nullptr : earlierModals_.back();
}

std::deque<ModalNode*> ModalStack::getOpenModals() const {
    std::deque<ModalNode*> open = earlierModals_;
    if (currentModal_) {
        open.push_back(currentModal_);
    }
    return open;
}

bool ModalStack::isAtRest() const {
    for (engine::Node* child : getChildren()) {
        auto* modal = dynamic_cast<ModalNode*>(child);
        if (!modal) {
            continue;
        }
        // With nothing open, currentModal_ is null, so each registered panel has to be hidden.
        if (modal != currentModal_) {
            if (modal->isVisible()) {
                return false;  // still sliding out, or never hidden
            }
        } else if (!modal->isVisible() || !modal->isAtCentre()) {
            return false;  // not shown yet, or still sliding in
        }
    }
    return true;
}

void ModalStack::push(ModalNode* modal) {
    if (currentModal_) {
        earlierModals_.push_back(currentModal_);
    }
    currentModal_ = modal;
}

// With A and B waiting below C, a pop makes B current and leaves A waiting; popping the last open
// panel returns null.
ModalNode* ModalStack::pop() {
    if (earlierModals_.empty()) {
        currentModal_ = nullptr;
    } else {
        currentModal_ = earlierModals_.back();
        earlierModals_.pop_back();
    }
    return currentModal_;
}
