#pragma once

#include "action/SimpleActionStrategy.h"

/// After a change to the board (a swipe, a bonus that removed gems, a gem tap): the fame strip
/// follows the best gem, taking each new type it reaches or dropping each type it lost.
class UpdateFameStrategy : public SimpleActionStrategy {
public:
    static UpdateFameStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
