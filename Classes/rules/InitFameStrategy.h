#pragma once

#include "action/SimpleActionStrategy.h"

/// A new board's fame strip: every mark up to the strip's reach shows, the strip grows one
/// mark per type up to the new level's target, and then follows the board's best gem. All of
/// it plays as the board appears.
class InitFameStrategy : public SimpleActionStrategy {
public:
    static InitFameStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
