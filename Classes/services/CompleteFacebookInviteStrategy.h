#pragma once

#include "action/SimpleActionStrategy.h"

/// An invite the platform completed: only reported. Ends the step (nothing follows it).
class CompleteFacebookInviteStrategy : public SimpleActionStrategy {
public:
    static CompleteFacebookInviteStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
