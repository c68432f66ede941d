#pragma once

#include <string>

/// Names of the sound effects; each names the asset "sound/" + name + ".ogg". Which audio
/// context plays a name (game or interface) is the action director's choice, not the name's.
///
/// Inline variables are initialised before any static of a file that includes this header,
/// so sound lists built at start-up may use them.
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

/// The asset path of a sound name: "sound/" + name + ".ogg".
std::string getFilePath(const std::string& name);

}  // namespace AudioEffect
