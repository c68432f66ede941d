#pragma once

#include "action/SimpleActionStrategy.h"

/// The very first board of a new player: two gems of type 0 side by side, at (1, 2) and
/// (2, 2), ready for the horizontal swipe the tutorial asks for.
class TutorialInitGridStrategy : public SimpleActionStrategy {
public:
    static TutorialInitGridStrategy* create(RootNode* root);

    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
