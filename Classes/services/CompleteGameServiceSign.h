#pragma once

#include "action/SimpleActionStrategy.h"

/// The platform finished a sign-in or sign-out: the game-service panel is refreshed at once
/// (it reads the sign state of the platform; the game keeps none of its own).
class CompleteGameServiceSign : public SimpleActionStrategy {
public:
    static CompleteGameServiceSign* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
