#pragma once

#include <atomic>
#include <cerrno>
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
/// Reads are binary-safe, never throw and give "" for a missing or unreadable file;
/// `readFile` says which. Writes go to a temporary file next to the target
/// ("<target>.tmp-<pid>"), are flushed and synced, then renamed over the target and the
/// folder synced, so a crash or a full disk leaves either the old file or the new one, never
/// a torn one; `writeFile` says which call failed and why.
///
/// The player's own files are named by absolute path and reach the disk through `readFile`,
/// `writeFile` and `moveFile`, which never look along the search paths. All of it may be used
/// from any thread.
class FileUtils {
public:
    /// The system calls a read, a write or a move is made of, in the order they run.
    enum class Step { NONE, OPEN, READ, CREATE, WRITE, SYNC, CLOSE, RENAME, FOLDER_SYNC, MOVE };

    /// Where a read, a write or a move ended: the call that failed and its errno (0 and
    /// `NONE` when all went well).
    struct Status {
        Step step = Step::NONE;
        int error = 0;
        bool ok() const { return error == 0; }
        /// The system's own words for the error ("No space left on device"); "" when ok.
        std::string describe() const;
    };
    /// The call's name as a log line gives it ("fsync", "rename", "folder fsync").
    static const char* stepName(Step step);

    /// A whole file and how reading it went; `data` is empty unless the status is ok.
    struct Read {
        std::string data;
        Status status;
        /// There is no such file (as opposed to one that cannot be read).
        bool isMissing() const { return status.error == ENOENT; }
    };

    /// Test seam: `step` fails with `error` on every path that ends with `pathEnding` (all
    /// paths when it is empty). For the calls of a write, the path is the target's.
    struct Fault {
        Step step = Step::NONE;
        int error = 0;
        std::string pathEnding;
    };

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
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    /// The whole file, byte for byte, found along the search paths; "" when missing or
    /// unreadable.
    std::string getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    /// The whole file at exactly this path (never searched for), and how the read went; a
    /// folder is refused with EISDIR.
    Read readFile(const std::string& fullPath) const;

    /// Atomic whole-file write; false (and the previous file untouched) on any failure.
    /// Missing parent folders are created.
    bool writeDataToFile(const std::string& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const {
        return writeDataToFile(data, fullPath);
    }
    /// The same atomic write, saying which call failed and why. A failed sync of the folder
    /// comes after the rename: the new file is in place, but the system could not promise it
    /// survives a power cut, and that is reported like any other failure.
    Status writeFile(const std::string& data, const std::string& fullPath) const;
    /// Renames `from` to `to` (replacing it) and syncs the folder of `to`; the failing step is
    /// `MOVE` or `FOLDER_SYNC`.
    Status moveFile(const std::string& from, const std::string& to) const;
    /// Removes what writes into `folder` left behind when their process died between making
    /// the temporary file and renaming it: every "<name>.tmp-<pid>" there whose process is
    /// gone (or is this one, which has not written yet). Returns how many went.
    int removeLeftoverTemporaries(const std::string& folder) const;
    /// The names in a folder (no "." or ".."), in no particular order; `OPEN` or `READ` with
    /// the errno when it cannot be listed.
    Status listFolder(const std::string& folder, std::vector<std::string>& names) const;
    bool removeFile(const std::string& fullPath) const;

    /// The folder for the game's own files; always absolute and ending with '/'. Defaults
    /// to "$XDG_DATA_HOME/miravel/" (or "~/.local/share/miravel/").
    std::string getWritablePath() const;
    /// A relative path is made absolute against the working folder of this moment, once:
    /// the player's files must not move when the working folder does.
    void setWritablePath(const std::string& path);

    void setPopupNotify(bool notify) { popupNotify_ = notify; }
    bool isPopupNotify() const { return popupNotify_; }

    /// Test seam: makes the next writes fail once this many bytes of the temporary file were
    /// written (negative turns it off), as a full disk would.
    void setWriteFailureAfterBytesForTesting(std::int64_t bytes) { failAfterBytes_ = bytes; }
    /// Test seam: the faults every later read, write and move meets (empty: none).
    void setFaultsForTesting(std::vector<Fault> faults);

private:
    friend class EngineContext;
    FileUtils();
    /// Everything as a new process finds it (the engine context's reset).
    void restoreDefaults();
    std::string resolveSearchPath(const std::string& path) const;
    /// Syncs a folder's entries; `faultPath` is the path a test fault is matched against.
    Status syncFolder(const std::string& folder, const std::string& faultPath) const;
    /// The errno of the fault set for this step and path; 0 when there is none.
    int injectedError(Step step, const std::string& path) const;

    mutable std::mutex mutex_;
    std::string defaultRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool popupNotify_ = true;
    std::atomic<std::int64_t> failAfterBytes_{-1};
    std::vector<Fault> faults_;
};

}  // namespace engine
