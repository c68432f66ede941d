#pragma once

#include "rules/BonusStrategy.h"

/// A master bonus: the panel closes and the board turns to choosing the one, two or three
/// gems to upgrade, with the advice; the gems of the best type are blocked (marked), since
/// the best gems cannot be upgraded. Nothing is paid until the last pick.
class UpgradeEventStrategy : public BonusStrategy {
public:
    static UpgradeEventStrategy* create(RootNode* root);

    /// How many gems a master bonus upgrades: 1, 2 or 3 for bonuses 7, 8 and 9, else 0.
    static int getTargetsCount(int bonusType);

    /// The price is covered and the master is full: a group is used only when full, and its
    /// panel's buttons stay disabled until then.
    bool condition(Bonus* bonus, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) override;
};
