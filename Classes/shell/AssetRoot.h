#pragma once

#include <string>
#include <vector>

/// Where the game's assets are: beside the binary in a build tree, under the install
/// prefix's data folder once installed.
///
/// Both are found from the binary's own folder, never from the working directory, so the
/// game starts from anywhere: `build/dev/miravel` reads `build/dev/assets/`, and
/// `<prefix>/bin/miravel` reads `<prefix>/share/miravel/` (the data folder as the install
/// was configured, relative to the binary's folder).
class AssetRoot {
public:
    /// The folders tried, in order, each ending with '/'.
    static std::vector<std::string> candidates(const std::string& executableDirectory);
    /// The first candidate that holds the assets; else the first that is a folder; else the
    /// first one (a missing-assets message can then name every candidate).
    static std::string find(const std::string& executableDirectory);
    /// True when `folder` holds the game's assets: every resolution bucket's folder with the
    /// first sheet the game reads (the splash's). A binary copied without them would start
    /// into a screen of missing pictures.
    static bool holdsAssets(const std::string& folder);
    /// The one-line error for a binary without its assets, naming every folder looked in.
    static std::string missingMessage(const std::string& executableDirectory);
    /// The folder of the running binary, ending with '/'.
    static std::string executableDirectory();
};
