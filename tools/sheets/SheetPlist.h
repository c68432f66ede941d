#pragma once

#include <string>
#include <vector>

#include "tools/sheets/SheetPacker.h"

namespace sheets {

/// Writes the description of one packed page in the engine's sprite-sheet plist format.
class SheetPlist {
public:
    /// The plist text for `page`, naming `textureFile` (relative to the plist).
    static std::string write(const SheetPacker::Page& page,
                             const std::vector<SheetPacker::Packed>& packed,
                             const std::string& textureFile);

    /// "{ox,oy}": centre of the trimmed rectangle minus centre of the source, y up. Whole
    /// numbers, because trimming keeps the parity of the source size.
    static std::string offsetOf(const SheetPacker::Packed& frame);
};

}  // namespace sheets
