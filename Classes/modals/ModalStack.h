#pragma once

#include <deque>

#include "engine/scene/Node.h"

class ModalNode;

/// The open panels: the current one on top, the earlier ones below it, oldest first.
///
/// Every panel is a child of the stack for the whole run (tag = its modal id); the stack keeps
/// no references of its own, only which of its children are open and in what order.
class ModalStack : public engine::Node {
public:
    static ModalStack* create();

    bool init() override;

    /// Adds the panel as a child at z-order 0, tagged with its id.
    void registerModal(ModalNode* modal, int id);
    ModalNode* getModalNode(int id) const;

    /// The top of the stack; null when no panel is open.
    ModalNode* getCurrentModal() const { return currentModal_; }
    /// The panel right below the current one; null when there is none.
    ModalNode* getPreviousModal() const;
    /// The open panels, bottom first (empty when none is open).
    std::deque<ModalNode*> getOpenModals() const;
    /// True when the screen shows what the stack says: the current panel visible at the
    /// centre and every other panel hidden. The stack changes at once while the slides that
    /// show the change play later, on whichever queue the request used; until they have
    /// played, a further change would slide panels from the wrong places.
    bool isAtRest() const;

    void push(ModalNode* modal);
    /// The last earlier panel becomes current (null when there was none); returns it.
    ModalNode* pop();

private:
    std::deque<ModalNode*> earlierModals_;
    ModalNode* currentModal_ = nullptr;
};
