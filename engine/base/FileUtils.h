#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Finds resources along the search paths, reads whole files and writes them atomically.
///
/// Search order: the entries of `getSearchPaths()` in order; the default resource root comes
/// first and `addSearchPath` appends after it (relative entries are taken under the root, so
/// `addSearchPath("hdpi")` means "<root>/hdpi/"). The first path where the file exists wins.
/// Reads are binary-safe and give "" for a missing file. Writes go to a temporary file next
/// to the target, are flushed and synced, then renamed over the target, so a crash or a full
/// disk leaves either the old file or the new one, never a torn one.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// The folder every relative search path hangs from; defaults to "<executable dir>/assets/".
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return defaultRoot_; }
    /// Replaces the search paths (relative entries resolved under the root).
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Appends a search path after the existing ones (the root first of all).
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    /// Back to the default root alone: a game booted again in the same process appends its
    /// resolution bucket afresh instead of after the previous boot's.
    void resetSearchPaths();

    /// Where the resource is: absolute names pass through; relative ones are tried in every
    /// search path, first hit wins; "" when none has it (with one log line when popup
    /// notify is on).
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    /// The whole file, byte for byte; "" when missing or unreadable.
    std::string getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    /// Atomic whole-file write; false (and the previous file untouched) on any failure.
    /// Missing parent folders are created.
    bool writeDataToFile(const std::string& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const {
        return writeDataToFile(data, fullPath);
    }
    bool removeFile(const std::string& fullPath) const;
    bool createDirectory(const std::string& path) const;

    /// The folder for the game's own files; always ends with '/'. Defaults to
    /// "$XDG_DATA_HOME/miravel/" (or "~/.local/share/miravel/").
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    void setPopupNotify(bool notify) { popupNotify_ = notify; }
    bool isPopupNotify() const { return popupNotify_; }

    /// Test seam: makes the next writes fail once this many bytes of the temporary file were
    /// written (negative turns it off), as a full disk would.
    void setWriteFailureAfterBytesForTesting(std::int64_t bytes) { failAfterBytes_ = bytes; }

private:
    friend class EngineContext;
    FileUtils();
    /// Everything as a new process finds it (the engine context's reset).
    void restoreDefaults();
    std::string resolveSearchPath(const std::string& path) const;

    mutable std::mutex mutex_;
    std::string defaultRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool popupNotify_ = true;
    std::int64_t failAfterBytes_ = -1;
};

}  // namespace engine
