#pragma once

#include <string>

class AnimationBuilder;
class CrystalNode;
class DataHolder;
class GameStateNode;

/// What the four new-gem rules share: showing a new gem and counting it.
namespace NewCrystals {

/// Adds the node's appear action at the animation step (keyed on the node) and counts the
/// gem under `NEW_CRYSTAL_BASE` + its type, like a gem made by a merge. Null nodes are
/// skipped.
void show(AnimationBuilder* builder, int animationStep, CrystalNode* node, DataHolder* holder);

/// The appear sound the move rule chose for this turn, `CRYSTAL_APPEAR_1` when none did.
std::string appearSound(DataHolder* holder);

/// Adds the play-sound action of `sound` at the step, keyed on the board screen.
void playSound(AnimationBuilder* builder, int animationStep, GameStateNode* screen,
               const std::string& sound);

}  // namespace NewCrystals
