#pragma once

#include "modals/ModalNode.h"

class PowerNode;

/// A panel that sells bonuses for power: a modal with the power counter standing at its foot,
/// outside the scrolled content, so the amount stays in view while the offers scroll.
class PowerModalNode : public ModalNode {
public:
    static PowerModalNode* create();

    bool init() override;

    PowerNode* getPowerNode() const { return powerNode_; }

    /// Never: these panels are part of the game's flow, and the bonuses they sell play on the
    /// board's own queue, which a pause would hold for good.
    bool pausesBoard() const override { return false; }

private:
    PowerNode* powerNode_ = nullptr;  // child
};
