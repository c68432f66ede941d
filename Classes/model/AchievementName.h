#pragma once

#include <string>

/// The praise of a move with 2 to 8 merges (`ACHIEVEMENT_2` … `ACHIEVEMENT_8`): the compliment
/// banner shows it and the statistic panel labels the multi-merge counters with it. The bar
/// is a glyph of the compliment font.
namespace AchievementName {

// Inline variables are initialised before any static of a file that includes this header,
// so other static tables may be built from them.
inline const std::string ACHIEVEMENT_2 = "DOUBLE!";
inline const std::string ACHIEVEMENT_3 = "TRIPLE!";
inline const std::string ACHIEVEMENT_4 = "SUPER!";
inline const std::string ACHIEVEMENT_5 = "AWESOME!";
inline const std::string ACHIEVEMENT_6 = "WHAT|";
inline const std::string ACHIEVEMENT_7 = "WTF|";
inline const std::string ACHIEVEMENT_8 = "CHEATER!";

}  // namespace AchievementName
