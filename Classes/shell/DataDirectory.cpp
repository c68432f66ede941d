/*
 * Resolves the player's folder to an absolute path, then proves it usable by trying each operation
 * on it: create, list, enter and write. The checks run in that order because each relies on the
 * one before, and the first failure returns with its message. Leftover temporary files are removed
 * only after everything has passed, so a refused folder keeps them.
 */
#include "shell/DataDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Made and removed again at once; the pid keeps two games starting together apart.
std::string probeName() {
    return ".write-check-" + std::to_string(::getpid());
}

}  // namespace

std::string DataDirectory::makeAbsolute(const std::string& directory) {
    if (directory.empty()) {
        return "";
    }
    std::error_code error;
    fs::path path = fs::absolute(directory, error);
    if (error) {
        path = directory;  // no working folder to resolve against: keep what was given
    }
    std::string text = path.lexically_normal().string();
    // back() is valid here: a non-empty input never normalises to an empty path.
    if (text.back() != '/') {
        text += '/';
    }
    return text;
}

DataDirectory::Prepared DataDirectory::prepare(const std::string& directory) {
    Prepared result;
    result.directory = makeAbsolute(directory);
    const std::string& folder = result.directory;
    if (folder.empty()) {
        result.error = "miravel: no data directory was given";
        return result;
    }
    auto refuse = [&result](const std::string& what, int error) {
        result.error =
            "miravel: " + what + " " + result.directory + " (" + std::strerror(error) + ")";
        return result;
    };

    // Without the closing slash: "file/" does not even exist, the file itself does.
    const fs::path bare = fs::path(folder).parent_path();
    std::error_code error;
    // A path that does not exist yet passes this test and is created next.
    if (fs::exists(bare, error) && !fs::is_directory(bare, error)) {
        result.error = "miravel: the data directory " + folder + " is not a folder";
        return result;
    }
    // Makes missing parents too, and reports no error for a folder that is already there.
    fs::create_directories(folder, error);
    if (error) {
        return refuse("cannot make the data directory", error.value());
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> names;
    const engine::FileUtils::Status listed = files->listFolder(folder, names);
    if (!listed.ok()) {
        return refuse("cannot read the data directory", listed.error);
    }
    // Listing needs only read permission; opening the files inside also needs search permission,
    // which X_OK tests.
    if (::access(folder.c_str(), X_OK) != 0) {
        return refuse("cannot read the data directory", errno);
    }

    const engine::FileUtils::Status written = files->writeFile("", folder + probeName());
    // Removed before the result is looked at, so a write that failed halfway leaves no probe file.
    files->removeFile(folder + probeName());
    if (!written.ok()) {
        return refuse("cannot write to the data directory", written.error);
    }

    const std::string save = folder + SAVE_FILE;
    struct stat info {};
    // A failing lstat, as on a first run with no save, is accepted. lstat does not follow links,
    // so only a real folder is refused.
    if (::lstat(save.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        result.error = "miravel: the save file " + save +
                       " is a folder; move it out of the way to play (nothing was changed)";
        return result;
    }
    files->removeLeftoverTemporaries(folder);
    return result;
}
