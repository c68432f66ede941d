#pragma once

#include <string>
#include <vector>

#include "tools/sheets/FrameList.h"

namespace sheets {

/// Writes the C++ catalogs of the sheets (namespace `TexturePacker`: `MainTexture`,
/// `CrystalTexture`, `SplashTexture`) from the frame list, so the names in code are exactly
/// the names in the sheets.
///
/// Naming: a frame's constant drops every "/" and upper-cases the letter after it
/// ("modal/statistic/icon/crystal01" → `modalStatisticIconCrystal01`); its factory is
/// "create" + the constant with a capital first letter + "Sprite". Main-sheet frames whose
/// names end in a number form families by the rest of the name ("fame/crystal01" …
/// → `FAME_CRYSTAL`), offered as ordered frame lists and frame animations.
class CatalogGenerator {
public:
    struct Family {
        std::string name;
        std::vector<std::string> frames;  // in number order
    };

    struct File {
        std::string path;  // relative to the output folder, e.g. "effects/MainTexture.h"
        std::string text;
    };

    static std::string identifierOf(const std::string& frameName);
    static std::string factoryOf(const std::string& frameName);
    static std::vector<Family> familiesOf(const std::vector<FrameList::Frame>& frames);

    /// Header and source of the three catalogs.
    static std::vector<File> generate(const FrameList& list);
};

}  // namespace sheets
