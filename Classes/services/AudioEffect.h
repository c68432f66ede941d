#pragma once

#include <string>
#include <vector>

/// Names of the sound effects; each names the asset "sound/" + name + ".ogg". The two lists
/// at the end decide which audio context plays a name: the game's, which pauses while a panel
/// is open, or the interface's, which never does.
///
/// Inline variables are initialised before any static of a file that includes this header,
/// and in the order they are defined here, so the lists may use the names.
namespace AudioEffect {

inline const std::string BONUS_APPEAR = "001";
inline const std::string CRYSTAL_APPEAR_1 = "002_1";
inline const std::string CRYSTAL_APPEAR_2 = "002_2";
inline const std::string CRYSTAL_APPEAR_3 = "002_3";
inline const std::string CRYSTAL_APPEAR_4 = "002_4";
inline const std::string CRYSTAL_MOVE_1 = "003_1";
inline const std::string CRYSTAL_MOVE_2 = "003_2";
inline const std::string CRYSTAL_MOVE_3 = "003_3";
inline const std::string CRYSTAL_MOVE_4 = "003_4";
inline const std::string CRYSTAL_MERGE_1 = "004_1";
inline const std::string CRYSTAL_MERGE_2 = "004_2";
inline const std::string CRYSTAL_MERGE_3 = "004_3";
inline const std::string CRYSTAL_MERGE_4 = "004_4";
inline const std::string CRYSTAL_REMOVE_1 = "005_1";
inline const std::string CRYSTAL_REMOVE_2 = "005_2";
inline const std::string CRYSTAL_REMOVE_3 = "005_3";
inline const std::string ACHIEVEMENT_APPEAR_1 = "006";
inline const std::string ACHIEVEMENT_APPEAR_2 = "007";
inline const std::string PROGRESS_BUTTON_ACTIVATE = "008";
inline const std::string BUTTON_CLICK = "009";
inline const std::string MENU_APPEAR = "012";
inline const std::string DEAD_END_APPEAR = "013";
inline const std::string WIN_APPEAR_1 = "014_1";
inline const std::string WIN_APPEAR_2 = "014_2";
inline const std::string WIN_APPEAR_3 = "014_3";
inline const std::string WIN_APPEAR_4 = "014_4";
inline const std::string FIREWORK_1 = "018_1";
inline const std::string FIREWORK_2 = "018_2";
inline const std::string FIREWORK_3 = "018_3";
inline const std::string CRYSTAL_COMPLETE = "019";
inline const std::string CRYSTAL_SELECT = "020";
inline const std::string CRYSTAL_UNSELECT = "021";
inline const std::string POWER_UP_1 = "022_1";
inline const std::string POWER_UP_2 = "022_2";
inline const std::string POWER_UP_3 = "022_3";
inline const std::string POWER_DOWN = "023";
inline const std::string MIRAVEL_SWITCH = "024";

/// The board's sounds, played through the game context, in the order it preloads them.
inline const std::vector<std::string> GAME_SOUNDS = {
    BONUS_APPEAR,     CRYSTAL_APPEAR_1,     CRYSTAL_APPEAR_2,     CRYSTAL_APPEAR_3,
    CRYSTAL_APPEAR_4, CRYSTAL_MOVE_1,       CRYSTAL_MOVE_2,       CRYSTAL_MOVE_3,
    CRYSTAL_MOVE_4,   CRYSTAL_MERGE_1,      CRYSTAL_MERGE_2,      CRYSTAL_MERGE_3,
    CRYSTAL_MERGE_4,  CRYSTAL_REMOVE_1,     CRYSTAL_REMOVE_2,     CRYSTAL_REMOVE_3,
    CRYSTAL_COMPLETE, ACHIEVEMENT_APPEAR_1, ACHIEVEMENT_APPEAR_2, PROGRESS_BUTTON_ACTIVATE,
    DEAD_END_APPEAR,  WIN_APPEAR_1,         WIN_APPEAR_2,         WIN_APPEAR_3,
    WIN_APPEAR_4,     POWER_UP_1,           POWER_UP_2,           POWER_UP_3,
    POWER_DOWN,       MIRAVEL_SWITCH};
/// The interface's sounds, played through the interface context.
inline const std::vector<std::string> INTERFACE_SOUNDS = {
    BUTTON_CLICK, MENU_APPEAR,    FIREWORK_1,      FIREWORK_2,
    FIREWORK_3,   CRYSTAL_SELECT, CRYSTAL_UNSELECT};

/// Whether the name is one of the game sounds. Every other name, in neither list too, plays
/// on the interface context.
bool isGameSound(const std::string& name);

}  // namespace AudioEffect
