#pragma once

#include <string>
#include <vector>

#include "tools/sheets/FrameList.h"

namespace sheets {

/// Builds one resolution bucket: renders every frame of the list at the bucket's scale,
/// packs the main, gem and splash sheets, derives the gem normal map in the gem sheet's
/// layout, encodes every texture as an encrypted container, and writes the plists, the
/// standalone textures and (optionally) a contact sheet.
///
/// Outputs in the bucket folder: "tidewell_0.plist" … (one per main page, at most eight),
/// "crystal.plist", "splash.plist", each with its ".pvr.ccz"; "crystal_n.pvr.ccz"; one
/// ".pvr.ccz" per standalone texture. Main parts left over from an earlier, larger layout
/// are deleted, so the game never loads a stale part.
class SheetsBuilder {
public:
    struct Options {
        std::string artDir;
        std::string outDir;
        int scale = 1;
        int maxSide = 2048;
        std::string contactSheet;  // "" for none
    };

    /// True on success; otherwise `error` says what failed (the outputs may be partial).
    static bool build(const Options& options, std::string* error);

    /// Writes the generated catalog sources under `outDir`.
    static bool writeCatalogs(const std::string& framesFile, const std::string& outDir,
                              std::string* error);

    static constexpr int MAX_MAIN_PARTS = 8;
};

}  // namespace sheets
