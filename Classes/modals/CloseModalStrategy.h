#pragma once

#include "action/SimpleActionStrategy.h"

/// Closes the top panel (its close button, the menu's "CONTINUE"), with the panels' sound.
class CloseModalStrategy : public SimpleActionStrategy {
public:
    static CloseModalStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
