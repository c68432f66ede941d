#pragma once

#include "action/SimpleActionStrategy.h"

/// Start-up: puts the twelve marks on the fame strip, each in the slot it takes for the
/// fame's maximum. The marks stay hidden; the fame rules show them.
class InitFameNodeStrategy : public SimpleActionStrategy {
public:
    static InitFameNodeStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
