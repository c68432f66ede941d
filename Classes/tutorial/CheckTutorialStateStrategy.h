#pragma once

#include "action/ActionStepStrategy.h"
#include "engine/math/Vec2.h"

/// The tutorial's first gate on swipes: until the tutorial is finished, a swipe goes on to
/// the move rules only while the current screen is one that asks for a swipe. Over any other
/// screen, or before the first one, it ends the step and changes nothing, without a word.
class CheckTutorialStateStrategy : public ActionStepStrategy<engine::Vec2> {
public:
    static CheckTutorialStateStrategy* create(RootNode* root);

    bool condition(engine::Vec2* swipe, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, engine::Vec2* swipe, DataHolder* holder) override;
};
