#pragma once

#include "action/SimpleActionStrategy.h"

/// Starts a friend invite on the platform; one the platform took is reported and lets the step
/// go on, one it did not take ends the step. The outcome comes back later as its own event.
class InitFacebookInviteStrategy : public SimpleActionStrategy {
public:
    static InitFacebookInviteStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
