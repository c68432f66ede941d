/*
 * Reads whole files and replaces them only when their bytes differ. New content goes to a sibling
 * path ending in .tmp and is then renamed over the target, so the target itself is never opened
 * for writing.
 */
#include "tools/common/OutputFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tools {

std::string OutputFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool OutputFile::writeIfChanged(const std::string& path, std::string_view data,
                                std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            if (error != nullptr) {
                *error = path + ": cannot create folder: " + ec.message();
            }
            return false;
        }
    }
    // The cheap tests come first: the content is read only when the file exists and its size
    // already matches.
    if (fs::exists(target, ec) && fs::file_size(target, ec) == data.size() && read(path) == data) {
        return true;
    }
    const std::string temporary = path + ".tmp";
    {
        // The enclosing scope closes the stream before the rename, which some platforms refuse for
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Buffered bytes can still fail on their way out, so the flush precedes the test, which
        // also catches a failed open.
        out.flush();
        if (!out) {
            if (error != nullptr) {
                *error = path + ": cannot write";
            }
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        if (error != nullptr) {
            *error = path + ": cannot rename into place: " + ec.message();
        }
        // This call overwrites ec, so the message has to be built before it.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace tools
