/*
 * Locates the game's data by turning the binary's folder into an ordered list of candidate paths
 * and probing the disk for each. The search and the error text both build their list from the same
 * function, so the message names exactly the folders that were tried. Nothing is cached: each call
 * looks at the disk again.
 */
#include "shell/AssetRoot.h"

#include <filesystem>
#include <system_error>

#include "effects/SplashTexture.h"
#include "shell/AppDelegate.h"

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

}  // namespace

// MIRAVEL_INSTALLED_ASSETS: the installed data folder relative to the installed binary's,
// given by the build from the install layout ("../share/miravel" by default).
std::vector<std::string> AssetRoot::candidates(const std::string& executableDirectory) {
    const fs::path dir(executableDirectory);
    return {withSlash((dir / "assets").lexically_normal().string()),
            withSlash((dir / MIRAVEL_INSTALLED_ASSETS).lexically_normal().string())};
}

std::string AssetRoot::find(const std::string& executableDirectory) {
    const std::vector<std::string> folders = candidates(executableDirectory);
    for (const std::string& folder : folders) {
        if (holdsAssets(folder)) {
            return folder;
        }
    }
    // Reached when no candidate is complete. A folder that exists but lacks some sheets is still
    // preferred over one that is absent.
    for (const std::string& folder : folders) {
        std::error_code error;
        if (fs::is_directory(folder, error)) {
            return folder;
        }
    }
    return folders.front();
}

bool AssetRoot::holdsAssets(const std::string& folder) {
    for (const char* bucket : AppDelegate::BUCKET_FOLDERS) {
        for (const std::string& sheet : TexturePacker::SplashTexture::getSheetFiles()) {
            // The error_code overload turns an unreadable path into a plain "not there" instead of
            // an exception.
            std::error_code error;
            if (!fs::is_regular_file(fs::path(folder) / bucket / sheet, error)) {
                return false;
            }
        }
    }
    return true;
}

std::string AssetRoot::missingMessage(const std::string& executableDirectory) {
    std::string folders;
    const std::vector<std::string> tried = candidates(executableDirectory);
    for (std::size_t i = 0; i < tried.size(); ++i) {
        // Two folders read "A or B"; three would read "A, B or C".
        folders += (i == 0 ? "" : i + 1 == tried.size() ? " or " : ", ") + tried[i];
    }
    return "miravel: no game assets in " + folders +
           " (keep the assets folder beside the binary, or install with cmake --install)";
}

std::string AssetRoot::executableDirectory() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        // If the working folder is unknown too, the path is empty and stays empty: withSlash adds
        // nothing, so it cannot become "/".
        return withSlash(fs::current_path(error).string());
    }
    return withSlash(exe.parent_path().string());
}
