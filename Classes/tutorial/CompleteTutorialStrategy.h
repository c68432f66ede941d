#pragma once

#include "action/SimpleActionStrategy.h"

/// The tap on the last screen: the tutorial is finished for good (state 1000), which is
/// reported, and no screen follows.
class CompleteTutorialStrategy : public SimpleActionStrategy {
public:
    static CompleteTutorialStrategy* create(RootNode* root);

    bool condition(DataHolder* holder) override;
    /// Answers false, so that no next screen is looked for.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
