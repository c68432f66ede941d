#pragma once

#include "rules/BonusStrategy.h"

/// The dead-end bonus that removes the board's best gem: the panel closes, the price is paid,
/// the gem's cell lights up, the gem vanishes and its power comes back.
class RemoveBestStrategy : public BonusStrategy {
public:
    static RemoveBestStrategy* create(RootNode* root);

    /// False (nothing paid) on an empty board, which has no best gem to remove.
    bool condition(Bonus* bonus, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) override;
};
