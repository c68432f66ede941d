#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace sheets {

/// A review picture of a bucket: every frame on a checkerboard, scaled into a cell, with its
/// name and design size written under it.
class ContactSheet {
public:
    struct Entry {
        std::string name;
        std::string detail;
        const engine::Image* image = nullptr;
    };

    /// Writes the PNG to `path`; false with `error` on failure.
    static bool write(const std::vector<Entry>& entries, const std::string& title,
                      const std::string& path, std::string* error);
};

}  // namespace sheets
