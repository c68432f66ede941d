#pragma once

#include "action/SimpleActionStrategy.h"

/// Start-up: lays the ten level marks out on the level track, from the first level at the
/// foot to the Miravel at the top.
class InitProgressNodeStrategy : public SimpleActionStrategy {
public:
    static InitProgressNodeStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
