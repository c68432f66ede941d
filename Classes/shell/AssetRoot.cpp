#include "shell/AssetRoot.h"

#include <filesystem>
#include <system_error>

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
        std::error_code error;
        if (fs::is_directory(folder, error)) {
            return folder;
        }
    }
    return folders.front();
}

std::string AssetRoot::executableDirectory() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return withSlash(fs::current_path(error).string());
    }
    return withSlash(exe.parent_path().string());
}
