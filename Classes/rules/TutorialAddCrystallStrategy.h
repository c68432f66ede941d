#pragma once

#include "action/SimpleActionStrategy.h"

/// The gem after the tutorial's horizontal swipe: a type 1 right below the gem the two
/// opening gems merged into, so that the vertical swipe the tutorial asks for next merges them.
class TutorialAddCrystallStrategy : public SimpleActionStrategy {
public:
    static TutorialAddCrystallStrategy* create(RootNode* root);

    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
