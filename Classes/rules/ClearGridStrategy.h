#pragma once

#include "action/SimpleActionStrategy.h"

/// After a win the board empties: every gem leaves the model at once, and on screen the gems
/// shrink away two by two in a random order (an odd last one alone), as the fame strip
/// empties.
class ClearGridStrategy : public SimpleActionStrategy {
public:
    static ClearGridStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
