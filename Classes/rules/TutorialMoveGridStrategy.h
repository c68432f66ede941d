#pragma once

#include "action/ActionStepStrategy.h"
#include "engine/math/Vec2.h"

/// The tutorial's gate on swipes: until the player has made the horizontal and then the
/// vertical swipe the tutorial asks for, every other swipe is refused, moves nothing and
/// brings back the screen that asks for the swipe. A swipe it asks for advances the tutorial
/// state, dismisses that screen if it is still shown, and lets the move rule follow.
class TutorialMoveGridStrategy : public ActionStepStrategy<engine::Vec2> {
public:
    static TutorialMoveGridStrategy* create(RootNode* root);

    bool condition(engine::Vec2* swipe, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, engine::Vec2* swipe, DataHolder* holder) override;

private:
    /// Whether the swipe is the one the tutorial state asks for; advances the state if so.
    bool takeSwipe(const engine::Vec2& swipe) const;
};
