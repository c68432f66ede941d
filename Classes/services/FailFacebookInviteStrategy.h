#pragma once

#include "action/ActionStepStrategy.h"

/// An invite the platform reports as failed: only reported, with the platform's error code.
/// The player sees nothing of it.
class FailFacebookInviteStrategy : public ActionStepStrategy<int> {
public:
    static FailFacebookInviteStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, int* errorCode, DataHolder* holder) override;
};
