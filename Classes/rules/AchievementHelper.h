#pragma once

class DataHolder;
class GameState;

/// What the achievement and leaderboard rules read of a request and of the game.
///
/// The level rules run after a won level (the win has already moved the progress on) and
/// before the request's statistics are collected, so the lifetime Miravel count does not yet
/// hold the Miravels of this request.
namespace AchievementHelper {

/// The gem type of the Miravel, the last level's target.
inline constexpr int MIRAVEL_TYPE = 11;

/// The type of the level being played now.
int getCurrentLevel(const GameState* state);
/// Merges this request made.
int getMerges(const DataHolder* holder);
/// Miravels made before this request (B): the lifetime statistic.
int getMiravelsBefore(const GameState* state);
/// Miravels this request made (M).
int getMiravelsNow(const DataHolder* holder);
/// Miravels made in all, this request's included (B + M), held at the int range (a hostile
/// save may bring a lifetime count at its top).
int getMiravelsInAll(const GameState* state, const DataHolder* holder);

}  // namespace AchievementHelper
