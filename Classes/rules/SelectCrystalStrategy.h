#pragma once

#include <string>

#include "action/ActionStepStrategy.h"
#include "nodes/CrystalNode.h"

/// A tap on a board gem while gems are being chosen for a bonus: picks it (its cell lights
/// up) or, picked already, lets it go again, and tells how many picks are still wanted. A gem
/// the bonus may not take stays as it is. The strategies after it finish the choice once the
/// last pick is in.
class SelectCrystalStrategy : public ActionStepStrategy<CrystalNode> {
public:
    static SelectCrystalStrategy* create(RootNode* root);

    /// The advice while `count` picks are still wanted: "SELECT 3 GEMS", "SELECT 1 GEM".
    static std::string buildAdvice(int count);
    /// Whether the tap reached a gem of the board: a gem node whose grandparent is the board
    /// (the gem pictures of the widgets and a tap that found no gem do not count).
    static bool isBoardCrystal(const RootNode* root, const CrystalNode* node);

    bool condition(CrystalNode* node, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, CrystalNode* node, DataHolder* holder) override;
};
