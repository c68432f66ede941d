#pragma once

#include <string>

#include "engine/render/Image.h"

namespace sheets {

/// The game's application icon: one square frame of the frame list (the Miravel button),
/// rendered straight from its art at any pixel size, for the desktop's icon theme and for
/// the window, so every size is drawn sharp rather than scaled from another.
class AppIcon {
public:
    static constexpr int MIN_SIZE = 8;
    static constexpr int MAX_SIZE = 1024;

    /// `frame` names a frame of `<artDir>/frames.txt`. Empty, with `error`, when the list
    /// cannot be read, the frame is missing or not square, or `size` is out of range.
    static engine::Image render(const std::string& artDir, const std::string& frame, int size,
                                std::string* error);
};

}  // namespace sheets
