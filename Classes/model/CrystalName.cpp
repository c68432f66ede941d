/*
 * Looks a gem type up in a table of references, so no name is copied.
 */
#include "model/CrystalName.h"

#include <array>
#include <functional>

namespace CrystalName {

const std::string& getName(int type) {
    static const std::array<std::reference_wrapper<const std::string>, 12> names = {
        CRYSTAL_01, CRYSTAL_02, CRYSTAL_03, CRYSTAL_04, CRYSTAL_05, CRYSTAL_06,
        CRYSTAL_07, CRYSTAL_08, CRYSTAL_09, CRYSTAL_10, CRYSTAL_11, CRYSTAL_12};
    // Static because a reference to it is returned; a plain local would dangle.
    static const std::string none;
    if (type < 0 || type >= static_cast<int>(names.size())) {
        return none;
    }
    return names[static_cast<std::size_t>(type)];
}

}  // namespace CrystalName
