#pragma once

#include <string>

/// Display names of the gem types (type 0 is `CRYSTAL_01`, type 11, the Miravel, is
/// `CRYSTAL_12`): the congratulation text, the compliments and the statistic panel use them.
namespace CrystalName {

// Inline variables are initialised before any static of a file that includes this header,
// so other static tables may be built from them.
inline const std::string CRYSTAL_01 = "GELESS";
inline const std::string CRYSTAL_02 = "RENECT";
inline const std::string CRYSTAL_03 = "ALLOWI";
inline const std::string CRYSTAL_04 = "OKETEW";
inline const std::string CRYSTAL_05 = "KOTOMP";
inline const std::string CRYSTAL_06 = "NOULLA";
inline const std::string CRYSTAL_07 = "MURLAY";
inline const std::string CRYSTAL_08 = "TORATI";
inline const std::string CRYSTAL_09 = "OUINGO";
inline const std::string CRYSTAL_10 = "VERECA";
inline const std::string CRYSTAL_11 = "TAMPAR";
inline const std::string CRYSTAL_12 = "MIRAVEL";

/// The name of gem type 0 to 11; an empty string for any other type.
const std::string& getName(int type);

}  // namespace CrystalName
