#pragma once

#include "rules/BonusStrategy.h"

/// The dead-end bonus of three gems the player picks: the panel closes and the board turns to
/// choosing, with the advice to pick three. Nothing is paid until the third pick; the dead
/// end stays active until then (or until the back key gives the choice up).
class RemoveChoiceStrategy : public BonusStrategy {
public:
    static constexpr int COUNT = 3;

    static RemoveChoiceStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) override;
};
