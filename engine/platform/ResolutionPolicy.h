#pragma once

namespace engine {

/// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    /// The design width fills the frame width; the design height follows the frame's aspect.
    FIXED_WIDTH,
    /// The design height fills the frame height; the design width follows the frame's aspect.
    FIXED_HEIGHT,
    /// The design size is stretched over the frame (x and y scale differently).
    EXACT_FIT,
};

}  // namespace engine
