#pragma once

#include "action/SimpleActionStrategy.h"

/// The Miravel button: swaps the game view for the level track and back, with its sound.
/// Taken in play and on the track, never while gems are being chosen, and during the
/// tutorial only on the screen that asks for this tap. Only the screen and the board state
/// change: nothing runs after it and nothing is saved.
class HandleMiravelStrategy : public SimpleActionStrategy {
public:
    /// The tutorial screen that asks for the tap on the Miravel button.
    static constexpr int TUTORIAL_MIRAVEL_SCREEN = 10;

    static HandleMiravelStrategy* create(RootNode* root);

    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

private:
    /// Whether the tutorial's current screen is the one asking for the tap.
    bool isTutorialAskingForTheSwitch() const;
};
