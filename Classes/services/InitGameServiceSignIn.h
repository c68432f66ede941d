#pragma once

#include "action/SimpleActionStrategy.h"

/// Asks the platform to start signing in; its later report refreshes the game-service panel.
class InitGameServiceSignIn : public SimpleActionStrategy {
public:
    static InitGameServiceSignIn* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
