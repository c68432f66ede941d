#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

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
        return withSlash(fs::current_path(ec).string());
    }
    return withSlash(exe.parent_path().string());
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool writeAll(int fd, const char* data, std::size_t size, std::int64_t failAfter) {
    std::size_t written = 0;
    while (written < size) {
        std::size_t chunk = size - written;
        if (failAfter >= 0) {
            if (static_cast<std::int64_t>(written) >= failAfter) {
                errno = ENOSPC;
                return false;
            }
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
    searchPaths_.assign(1, defaultRoot_);
    writablePath_.clear();
    popupNotify_ = true;
    failAfterBytes_ = -1;
}

std::string FileUtils::resolveSearchPath(const std::string& path) const {
    if (path.empty()) {
        return defaultRoot_;
    }
    return withSlash(isAbsolutePath(path) ? path : defaultRoot_ + path);
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string oldRoot = defaultRoot_;
    defaultRoot_ = withSlash(path);
    // Paths that hung from the old root move with it.
    for (std::string& entry : searchPaths_) {
        if (entry.compare(0, oldRoot.size(), oldRoot) == 0) {
            entry = defaultRoot_ + entry.substr(oldRoot.size());
        }
    }
}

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

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    if (isAbsolutePath(path)) {
        return fs::is_directory(path, ec);
    }
    for (const std::string& dir : getSearchPaths()) {
        if (fs::is_directory(dir + path, ec)) {
            return true;
        }
    }
    return false;
}

std::string FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || !isRegularFile(path)) {
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return "";
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getDataFromFile(filename);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool FileUtils::writeDataToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        return false;
    }
    const fs::path target(fullPath);
    if (target.has_parent_path() && !createDirectory(target.parent_path().string())) {
        log("FileUtils: cannot create the folder for %s", fullPath.c_str());
        return false;
    }
    const std::string temporary = fullPath + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FileUtils: cannot write %s", temporary.c_str());
        return false;
    }
    bool ok = writeAll(fd, data.data(), data.size(), failAfterBytes_);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temporary.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        log("FileUtils: writing %s failed; the previous file is kept", fullPath.c_str());
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable: sync the folder that holds the entry.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    return fs::remove(fullPath, ec);
}

std::string FileUtils::getWritablePath() const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!writablePath_.empty()) {
            return writablePath_;
        }
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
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
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withSlash(path);
}

}  // namespace engine
