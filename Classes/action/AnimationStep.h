/*
 * Integer keys that tie a request's declared positions to the actions added for it: `addStep` maps
 * a key to a position, and `addAction` looks that position up. The values must stay distinct,
 * since two names with one value would share a single position entry.
 */
#pragma once

/// Numbers of the animation steps. A request declares, per event, at which position each
/// step plays (`AnimationBuilder::addStep`); the number itself says nothing about the order.
/// Number 12 is unused.
namespace AnimationStep {

// This zero is a step number, not position 0, where the actions of undeclared steps land.
inline constexpr int START_DELAY = 0;
inline constexpr int BOARD_APPEAR = 1;
inline constexpr int DAILY_BONUS_APPEAR = 2;
inline constexpr int DAILY_BONUS_HOLD = 3;
inline constexpr int DAILY_BONUS_DISAPPEAR = 4;
inline constexpr int RESTORE_SCREEN = 5;
inline constexpr int CRYSTALS_MOVE = 6;
inline constexpr int CRYSTALS_MERGE = 7;
inline constexpr int FAME_UPDATE = 8;
inline constexpr int NEW_CRYSTAL_DELAY = 9;
inline constexpr int NEW_CRYSTAL_APPEAR = 10;
inline constexpr int DEAD_END_OPEN = 11;
inline constexpr int WIN_CRYSTAL_APPEAR = 13;
inline constexpr int FAME_CLEAR = 14;
inline constexpr int WIN_CRYSTAL_RISE = 15;
inline constexpr int CONGRATULATION_APPEAR = 16;
inline constexpr int FIREWORK = 17;
inline constexpr int CONGRATULATION_DISAPPEAR = 18;
inline constexpr int SHOW_PROGRESS = 19;
inline constexpr int LEVEL_COMPLETE = 20;
inline constexpr int WIN_POWER = 21;
inline constexpr int PROGRESS_HOLD = 22;
inline constexpr int SHOW_GAME = 23;
inline constexpr int BONUS_MODAL_CLOSE = 24;
inline constexpr int TARGETS_MARK = 25;
// Three numbers let a request play the removals one after another by giving each its own position;
// under a single number, actions on different nodes would play side by side.
inline constexpr int REMOVE_FIRST = 26;
inline constexpr int REMOVE_SECOND = 27;
inline constexpr int REMOVE_THIRD = 28;
inline constexpr int TARGETS_CLEAR = 29;
inline constexpr int MODAL_CHANGE = 30;
inline constexpr int POWER_UPDATE = 31;
inline constexpr int BONUS_PROGRESS = 32;
inline constexpr int TUTORIAL_APPEAR = 33;
inline constexpr int TUTORIAL_SWIPE = 34;
inline constexpr int ADVICE_APPEAR = 35;
inline constexpr int ADVICE_DISAPPEAR = 36;
inline constexpr int VIEW_SWITCH = 37;
// Only the board's visible pause waits for this step's position; the game sounds pause at once.
inline constexpr int PAUSE_GAME = 38;
inline constexpr int RESUME_GAME = 39;

}  // namespace AnimationStep
