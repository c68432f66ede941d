#pragma once

#include <array>
#include <string>

#include "action/ActionStepStrategy.h"
#include "nodes/CrystalNode.h"

/// The last pick of a master bonus: the price is paid, the advice and the marks go, and each
/// picked gem goes up one type where it stands, with the merge animation and one merge sound.
/// The master starts filling again from nothing. An upgrade is not a move: no new gem comes
/// up and the win is tested only by the next swipe.
class UpgradeSelectCrystalStrategy : public ActionStepStrategy<CrystalNode> {
public:
    static UpgradeSelectCrystalStrategy* create(RootNode* root);

    bool init(RootNode* root) override;

    /// A board gem was tapped, every pick is in, and the choice began on the master panel.
    bool condition(CrystalNode* node, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, CrystalNode* node, DataHolder* holder) override;

private:
    using ActionStepStrategy::init;

    std::array<std::string, 4> mergeSounds_;
};
