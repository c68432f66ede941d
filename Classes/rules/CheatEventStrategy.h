#pragma once

#include "rules/BonusStrategy.h"

/// A thriftbox bonus: the panel closes, the price is paid and the bonus's power (doubled)
/// comes in, both shown on the counters. The thriftbox starts filling again from the price
/// just paid.
class CheatEventStrategy : public BonusStrategy {
public:
    static CheatEventStrategy* create(RootNode* root);

    /// The price is covered and the thriftbox is full: a group is used only when full, and
    /// its panel's buttons stay disabled until then.
    bool condition(Bonus* bonus, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) override;
};
