#pragma once

#include "action/ActionStepStrategy.h"
#include "engine/math/Vec2.h"

/// The tutorial's gate on swipes: until the player has made the horizontal and then the
/// vertical swipe the tutorial asks for, every other swipe is refused and moves nothing.
/// A swipe it asks for advances the tutorial state and lets the move rule follow.
class TutorialMoveGridStrategy : public ActionStepStrategy<engine::Vec2> {
public:
    static TutorialMoveGridStrategy* create(RootNode* root);

    bool condition(engine::Vec2* swipe, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, engine::Vec2* swipe, DataHolder* holder) override;
};
