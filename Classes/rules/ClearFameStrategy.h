#pragma once

#include "action/SimpleActionStrategy.h"

/// After a win the fame strip empties: every reached mark loses its gem (those near the
/// strip's centre visibly, those further out at once) and the fame's current value drops to
/// −1, ready for the next board.
class ClearFameStrategy : public SimpleActionStrategy {
public:
    static ClearFameStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
