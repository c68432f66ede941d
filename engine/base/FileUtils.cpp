/*
 * Locates resources by probing a list of folders, and reads, writes, moves and lists files with
 * POSIX calls. A lookup turns a name into a full path, which readFile then loads; writes and moves
 * take the paths they are given. Reads, writes, moves and listings ask injectedError before the
 * matching system call, so a test fault leaves by the same branches as a real failure, and they
 * report the failing step with its errno. Changes to the paths and the fault list are made under
 * one mutex, which is not held while a file is read or written.
 */
#include "engine/base/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty path stays empty: adding a slash would turn "not set" into the file system root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

std::string executableDirectory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        // Without a readable /proc link, the working folder stands in for the executable's.
        return withSlash(fs::current_path(ec).string());
    }
    return withSlash(exe.parent_path().string());
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps a missing or unreachable path from throwing; it simply counts
    // as not a file, and so does a folder.
    return fs::is_regular_file(path, ec);
}

// Loops because write may accept fewer bytes than asked. On false, errno holds the reason, which
// the caller must read before making another call. A negative failAfter means no simulated limit.
bool writeAll(int fd, const char* data, std::size_t size, std::int64_t failAfter) {
    std::size_t written = 0;
    while (written < size) {
        std::size_t chunk = size - written;
        if (failAfter >= 0) {
            if (static_cast<std::int64_t>(written) >= failAfter) {
                errno = ENOSPC;
                return false;
            }
            // Cuts the chunk so that the limit is met exactly. With 25 bytes and a limit of 10, at
            // most 10 are written, and the next pass fails with ENOSPC; data of 10 bytes or fewer
            // still succeeds.
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(failAfter) - written);
        }
        const ssize_t n = ::write(fd, data + written, chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& fullPath) {
    const fs::path path(fullPath);
    // A bare name such as "save.dat" has no parent, so "." gives the folder calls something they
    // can open.
    return path.has_parent_path() ? path.parent_path().string() : ".";
}

bool endsWith(const std::string& text, const std::string& ending) {
    // The size test must come first, as the unsigned subtraction would wrap for a text shorter
    // than the ending. An empty ending matches every text.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

/// Whether a process of this id may still be running (one we may not signal runs).
bool processAlive(long pid) {
    // Signal 0 delivers nothing and only tests that the process exists. Ids of 0 or less address
    // process groups, so they are turned away before the call.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    return &EngineContext::getInstance().getFileUtils();
}

FileUtils::FileUtils() {
    restoreDefaults();
}

void FileUtils::restoreDefaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    defaultRoot_ = executableDirectory() + "assets/";
    // Built from defaultRoot_, so the root has to be set first.
    searchPaths_.assign(1, defaultRoot_);
    writablePath_.clear();
    popupNotify_ = true;
    failAfterBytes_ = -1;
    faults_.clear();
}

// Reads defaultRoot_ without locking, because its callers already hold mutex_ and std::mutex
// cannot be locked twice by one thread.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    if (path.empty()) {
        return defaultRoot_;
    }
    return withSlash(isAbsolutePath(path) ? path : defaultRoot_ + path);
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The old value is needed after the overwrite to recognise its entries. Moving from
    // "/a/assets/" to "/b" turns "/a/assets/hdpi/" into "/b/hdpi/", while entries outside the old
    // root stay. The closing slash keeps "/a/assets2/" from matching.
    const std::string oldRoot = defaultRoot_;
    defaultRoot_ = withSlash(path);
    // Paths that hung from the old root move with it.
    for (std::string& entry : searchPaths_) {
        if (entry.compare(0, oldRoot.size(), oldRoot) == 0) {
            entry = defaultRoot_ + entry.substr(oldRoot.size());
        }
    }
}

// An empty list leaves no search path at all, not even the root, so relative names are then not
// found. An empty string in the list stands for the root itself.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) {
        searchPaths_.push_back(resolveSearchPath(path));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string resolved = resolveSearchPath(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), resolved);
    } else {
        searchPaths_.push_back(resolved);
    }
}

void FileUtils::resetSearchPaths() {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.assign(1, defaultRoot_);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    if (isAbsolutePath(filename)) {
        return filename;
    }
    // getSearchPaths returns a copy, so the disk is probed without holding the mutex and another
    // thread may change the list meanwhile.
    for (const std::string& dir : getSearchPaths()) {
        const std::string candidate = dir + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    if (popupNotify_) {
        log("FileUtils: file not found in any search path: %s", filename.c_str());
    }
    return "";
}

// Probes as fullPathForFilename does but never logs, so a caller can ask about an optional file
// quietly. An absolute name is checked on disk here, whereas fullPathForFilename passes it through
// unchecked.
bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) {
        return false;
    }
    if (isAbsolutePath(filename)) {
        return isRegularFile(filename);
    }
    for (const std::string& dir : getSearchPaths()) {
        if (isRegularFile(dir + filename)) {
            return true;
        }
    }
    return false;
}

std::string FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return "";
    }
    return readFile(path).data;
}

FileUtils::Read FileUtils::readFile(const std::string& fullPath) const {
    Read result;
    // Drops whatever was read so far, so a failure halfway never hands out part of a file.
    auto fail = [&result](Step step, int error) {
        result.data.clear();
        result.status = {step, error};
        return result;
    };
    if (fullPath.empty()) {
        return fail(Step::OPEN, ENOENT);
    }
    if (const int error = injectedError(Step::OPEN, fullPath)) {
        return fail(Step::OPEN, error);
    }
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(Step::OPEN, errno);
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so it has to be refused here. The error is stored
    // before close, which may change errno.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fail(Step::OPEN, error);
    }
    // The size is only a hint for the allocation. The loop reads until read returns 0, so a file
    // that grows or reports size 0 is still read to its end.
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        result.data.reserve(static_cast<std::size_t>(info.st_size));
    }
    const int injected = injectedError(Step::READ, fullPath);
    char buffer[64 * 1024];
    for (;;) {
        // A fault is played as errno plus -1, exactly what a failing read would give.
        const ssize_t n = injected ? (errno = injected, -1) : ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return fail(Step::READ, error);
        }
        if (n == 0) {
            break;
        }
        result.data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getDataFromFile(filename);
}

bool FileUtils::writeDataToFile(const std::string& data, const std::string& fullPath) const {
    return writeFile(data, fullPath).ok();
}

// The stages run in order and step stays NONE until one fails; later stages are then skipped,
// except close. Nothing touches the target before the rename, which is why a failure up to that
// point leaves the previous file as it was.
FileUtils::Status FileUtils::writeFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        return {Step::CREATE, EISDIR};
    }
    const std::string folder = folderOf(fullPath);
    std::error_code made;
    fs::create_directories(folder, made);
    // An existing folder is no error for create_directories, so its result alone does not settle
    // the matter; a path that turns out not to be a folder is reported as ENOTDIR.
    if (made || !fs::is_directory(folder, made)) {
        const int error = made ? made.value() : ENOTDIR;
        log("FileUtils: cannot create the folder for %s (%s)", fullPath.c_str(),
            std::strerror(error));
        return {Step::CREATE, error};
    }
    // Kept in the target's folder because rename cannot cross file systems. For process 42,
    // "/s/a.sav" is written as "/s/a.sav.tmp-42", and removeLeftoverTemporaries reads the id back
    // from that name.
    const std::string temporary = fullPath + ".tmp-" + std::to_string(::getpid());
    auto failed = [&](Step step, int error, bool temporaryMade) {
        log("FileUtils: writing %s failed at %s (%s); the previous file is kept", fullPath.c_str(),
            stepName(step), std::strerror(error));
        if (temporaryMade) {
            ::unlink(temporary.c_str());
        }
        return Status{step, error};
    };

    int error = injectedError(Step::CREATE, fullPath);
    // An injected error skips the open, so no temporary exists and failed is told not to unlink
    // one. O_TRUNC clears a leftover of the same name.
    const int fd =
        error ? -1 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failed(Step::CREATE, error ? error : errno, false);
    }
    Step step = Step::NONE;
    // The data is synced before the rename; otherwise a power cut could leave the new name
    // pointing at contents that never reached the disk. In both branches errno is saved before
    // close can overwrite it.
    if ((error = injectedError(Step::WRITE, fullPath)) != 0 ||
        !writeAll(fd, data.data(), data.size(), failAfterBytes_)) {
        step = Step::WRITE;
        error = error ? error : errno;
    } else if ((error = injectedError(Step::SYNC, fullPath)) != 0 || ::fsync(fd) != 0) {
        step = Step::SYNC;
        error = error ? error : errno;
    }
    // Close always; its own failure (a delayed write error on some file systems) counts only
    // when nothing failed before it.
    const int closeInjected = injectedError(Step::CLOSE, fullPath);
    const bool closed = ::close(fd) == 0 && closeInjected == 0;
    if (step == Step::NONE && !closed) {
        step = Step::CLOSE;
        error = closeInjected ? closeInjected : errno;
    }
    // Reached with the temporary written, synced and closed, so the rename swaps in a complete
    // file in one step.
    if (step == Step::NONE) {
        if ((error = injectedError(Step::RENAME, fullPath)) != 0 ||
            std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
            step = Step::RENAME;
            error = error ? error : errno;
        }
    }
    if (step != Step::NONE) {
        return failed(step, error, true);
    }
    // Make the rename itself durable: sync the folder that holds the entry.
    const Status synced = syncFolder(folder, fullPath);
    // The helper failed is not used here: the previous file has been replaced and the temporary
    // name no longer exists.
    if (!synced.ok()) {
        log("FileUtils: %s was written, but syncing its folder failed (%s)", fullPath.c_str(),
            std::strerror(synced.error));
    }
    return synced;
}

FileUtils::Status FileUtils::syncFolder(const std::string& folder,
                                        const std::string& faultPath) const {
    if (const int error = injectedError(Step::FOLDER_SYNC, faultPath)) {
        return {Step::FOLDER_SYNC, error};
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return {Step::FOLDER_SYNC, errno};
    }
    // Saved at once, since the close below may change errno.
    int error = ::fsync(dirFd) == 0 ? 0 : errno;
    // Some file systems cannot sync a folder at all; nothing is lost by that.
    if (error == EINVAL || error == ENOTSUP) {
        error = 0;
    }
    ::close(dirFd);
    return error ? Status{Step::FOLDER_SYNC, error} : Status{};
}

FileUtils::Status FileUtils::moveFile(const std::string& from, const std::string& to) const {
    int error = injectedError(Step::MOVE, from);
    if (error == 0 && std::rename(from.c_str(), to.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        return {Step::MOVE, error};
    }
    // The source path is passed on, so faults for a move are matched against the same name in both
    // of its steps.
    return syncFolder(folderOf(to), from);
}

FileUtils::Status FileUtils::listFolder(const std::string& folder,
                                        std::vector<std::string>& names) const {
    names.clear();
    if (const int error = injectedError(Step::OPEN, folder)) {
        return {Step::OPEN, error};
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return {Step::OPEN, errno};
    }
    // A fault here skips the loop but still passes through closedir and the clearing of names.
    int error = injectedError(Step::READ, folder);
    while (error == 0) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end.
        // Zeroing it before each call tells the two apart.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    if (error != 0) {
        names.clear();
        return {Step::READ, error};
    }
    return {};
}

int FileUtils::removeLeftoverTemporaries(const std::string& folder) const {
    static const std::string mark = ".tmp-";
    std::vector<std::string> names;
    // A folder that cannot be listed, such as one not made yet, counts as having nothing to
    // remove.
    if (!listFolder(folder, names).ok()) {
        return 0;
    }
    int removed = 0;
    for (const std::string& name : names) {
        // The last mark is the one a write added, even if the target's own name holds another:
        // "a.tmp-7.tmp-42" belongs to process 42. A name that begins with its only mark has no
        // target part and is kept.
        const std::size_t at = name.rfind(mark);
        if (at == std::string::npos || at == 0) {
            continue;
        }
        const std::string digits = name.substr(at + mark.size());
        // Nine digits at most keep the value within 999999999, so stol cannot overflow and the
        // cast to pid_t loses nothing.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
            digits.size() > 9) {
            continue;  // not a name our writes make
        }
        const long pid = std::stol(digits);
        // A file with our own id is taken for the leftover of an earlier process that had the same
        // id. This must therefore run before this process starts writing into the folder.
        if (pid != ::getpid() && processAlive(pid)) {
            continue;  // another game on the same folder may be writing it right now
        }
        const std::string path = (fs::path(folder) / name).string();
        if (::unlink(path.c_str()) == 0) {
            log("FileUtils: removed %s, left by a write that never finished", path.c_str());
            ++removed;
        }
    }
    return removed;
}

// False means either that nothing was there or that removal failed. An empty folder at this path
// is removed too.
bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    return fs::remove(fullPath, ec);
}

std::string FileUtils::getWritablePath() const {
    {
        // The lock covers only the stored path. Without one, the environment is consulted again on
        // each call, and the folder is not created here; writeFile does that when needed.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!writablePath_.empty()) {
            return writablePath_;
        }
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute value is accepted: "/d" gives "/d/miravel/", while "d" falls through to
    // HOME.
    if (xdg && *xdg == '/') {
        return withSlash(xdg) + "miravel/";
    }
    const char* home = std::getenv("HOME");
    if (home && *home == '/') {
        return withSlash(home) + ".local/share/miravel/";
    }
    return "/tmp/miravel/";
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string absolute = path;
    if (!path.empty() && !isAbsolutePath(path)) {
        std::error_code ec;
        const fs::path made = fs::absolute(path, ec);
        if (!ec) {
            // Normalising removes dot segments: "saves/../data" set while in "/g" becomes
            // "/g/data".
            absolute = made.lexically_normal().string();
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty path stays empty through withSlash, which returns getWritablePath to its
    // environment defaults.
    writablePath_ = withSlash(absolute);
}

void FileUtils::setFaultsForTesting(std::vector<Fault> faults) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_ = std::move(faults);
}

// The first matching fault in the list wins. It takes mutex_ itself, so it must not be called with
// the lock held.
int FileUtils::injectedError(Step step, const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Fault& fault : faults_) {
        if (fault.step == step && endsWith(path, fault.pathEnding)) {
            return fault.error;
        }
    }
    return 0;
}

const char* FileUtils::stepName(Step step) {
    switch (step) {
        case Step::NONE:
            return "none";
        case Step::OPEN:
            return "open";
        case Step::READ:
            return "read";
        case Step::CREATE:
            return "create";
        case Step::WRITE:
            return "write";
        case Step::SYNC:
            return "fsync";
        case Step::CLOSE:
            return "close";
        case Step::RENAME:
            return "rename";
        case Step::FOLDER_SYNC:
            return "folder fsync";
        case Step::MOVE:
            return "move";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

std::string FileUtils::Status::describe() const {
    // The check is needed because strerror(0) returns a text of its own, not an empty string.
    return ok() ? std::string() : std::string(std::strerror(error));
}

}  // namespace engine
