#pragma once

/// Keys of the data holders. A request's holder starts empty at every event; the game
/// state's session holder lives for the process and is never saved.
namespace DataKey {

// Request holder. Gem types run 0 to 11, so the two per-type ranges are 2…13 and 14…25.
inline constexpr int MOVES = 0;               // ints: +1 when a swipe changed the board
inline constexpr int MERGES = 1;              // ints: +1 per merge
inline constexpr int NEW_CRYSTAL_BASE = 2;    // ints, + gem type: gems that came into being
inline constexpr int FAME_REACHED_BASE = 14;  // ints, + gem type: fame types newly reached
inline constexpr int POWER_SPENT = 26;        // ints: power paid in this request
inline constexpr int UPGRADE_PROGRESS = 27;   // ints: points towards the master
inline constexpr int COMPLIMENT_SHOWN = 28;   // bools: a compliment was shown
inline constexpr int POWER_UP_SOUND = 29;     // ints: index of the next power-up sound
inline constexpr int APPEAR_SOUND = 30;       // strings: the new gem's appear sound
inline constexpr int LEADERBOARD_EVENT = 31;  // objects: the custom event of the request

// Session holder.
inline constexpr int DOUBLE_STREAK = 0;  // moves in a row with exactly two merges
inline constexpr int TRIPLE_STREAK = 1;  // moves in a row with exactly three merges

}  // namespace DataKey
