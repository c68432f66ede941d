#pragma once

#include "action/SimpleActionStrategy.h"

/// Asks the platform to sign out; its later report refreshes the game-service panel.
class InitGameServiceSignOut : public SimpleActionStrategy {
public:
    static InitGameServiceSignOut* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
