#pragma once

/// Ids of the numbered action steps. Each step is a chain of strategies wired once at
/// start-up; an id with nothing registered answers false when called. The gaps (18 to 20,
/// 34) are ids no step uses.
namespace ActionStep {

inline constexpr int INIT_NODES = 0;
inline constexpr int CHECK_DAILY_BONUS = 1;
inline constexpr int INIT_GRID = 2;
inline constexpr int SAVE_STATE = 3;
inline constexpr int LOAD_STATE = 4;
inline constexpr int MOVE_GRID = 5;
inline constexpr int UPDATE_FAME = 6;
inline constexpr int COLLECT = 7;
inline constexpr int CHECK_WIN = 8;
inline constexpr int CLEAR_GRID = 9;
inline constexpr int CHECK_LEVEL = 10;
inline constexpr int CHECK_COMPLIMENT = 11;
inline constexpr int ADD_CRYSTAL = 12;
inline constexpr int CHECK_DEAD_END = 13;
inline constexpr int REMOVE_BEST = 14;
inline constexpr int REMOVE_RANDOM = 15;
inline constexpr int REMOVE_CHOICE = 16;
inline constexpr int SELECT_CRYSTAL = 17;
inline constexpr int INIT_INVITE = 21;
inline constexpr int COMPLETE_INVITE = 22;
inline constexpr int FAIL_INVITE = 23;
inline constexpr int HANDLE_BACK = 24;
inline constexpr int OPEN_MODAL = 25;
inline constexpr int CLOSE_MODAL = 26;
inline constexpr int UPDATE_MODAL = 27;
inline constexpr int MOVE_FAME = 28;
inline constexpr int HANDLE_MIRAVEL = 29;
inline constexpr int HANDLE_CHEAT = 30;
inline constexpr int CHEAT_EVENT = 31;
inline constexpr int HANDLE_UPGRADE = 32;
inline constexpr int UPGRADE_EVENT = 33;
inline constexpr int COMPLETE_GAME_SERVICE_SIGN = 35;
inline constexpr int GAME_SERVICE_SIGN_IN = 36;
inline constexpr int GAME_SERVICE_SIGN_OUT = 37;
inline constexpr int OPEN_ACHIEVEMENTS = 38;
inline constexpr int OPEN_LEADERBOARD = 39;
inline constexpr int TUTORIAL_SCREEN = 40;
inline constexpr int SWITCH_AUDIO = 41;

}  // namespace ActionStep
