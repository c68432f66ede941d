#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

/// A private temporary folder for fuzz targets whose parser reads files (sheets, textures, the
/// save): made once per process and removed at a normal exit. A crash skips the removal, so
/// the files a crashing input referred to can still be looked at.
class FuzzScratchDir {
public:
    /// The folder, made on first use; ends with '/'. Aborts when no folder can be made, since
    /// a target that cannot write its input would fuzz nothing.
    static const std::string& path() {
        // A plain array: the exit handler runs after the destructors of statics made after
        // it was registered, and must not read a string that is gone.
        static char made[] = "/tmp/miravel-fuzz-XXXXXX";
        static const std::string dir = [] {
            if (mkdtemp(made) == nullptr) {
                std::abort();
            }
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(made, ignored);
            });
            return std::string(made) + "/";
        }();
        return dir;
    }

    /// Writes `bytes` to `name` inside the folder (replacing it) and gives the full path.
    static std::string write(const std::string& name, std::string_view bytes) {
        const std::string full = path() + name;
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::abort();
        }
        return full;
    }
};
