#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

/// A private temporary folder for fuzz targets whose parser reads files (sheets, textures):
/// made once per process, emptied by the operating system's tmp cleaning, never by us, so a
/// crashing input can still be found next to the files it referred to.
class FuzzScratchDir {
public:
    /// The folder, made on first use; ends with '/'. Aborts when no folder can be made, since
    /// a target that cannot write its input would fuzz nothing.
    static const std::string& path() {
        static const std::string dir = [] {
            std::string pattern = "/tmp/miravel-fuzz-XXXXXX";
            if (mkdtemp(pattern.data()) == nullptr) {
                std::abort();
            }
            return pattern + "/";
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
