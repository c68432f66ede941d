#pragma once

#include "action/SimpleActionStrategy.h"

/// The Miravel button: swaps the game view for the level track and back, with its sound.
/// Taken in play and on the track, never while gems are being chosen, and during the
/// tutorial only on the screen that asks for this tap. Only the screen and the board state
/// change: nothing runs after it and nothing is saved.
class HandleMiravelStrategy : public SimpleActionStrategy {
public:
    static HandleMiravelStrategy* create(RootNode* root);

    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
