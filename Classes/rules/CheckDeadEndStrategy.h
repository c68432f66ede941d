#pragma once

#include "action/SimpleActionStrategy.h"

/// After a turn without a win: a full board on which no two neighbours match is a dead end.
/// Its panel opens in the same turn, with its sound; swiping cannot go on until one of the
/// panel's bonuses frees the board.
class CheckDeadEndStrategy : public SimpleActionStrategy {
public:
    static CheckDeadEndStrategy* create(RootNode* root);

    /// True when the board is blocked (the dead end is then active).
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
