#pragma once

namespace engine {

/// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    /// The design width fills the frame width; the design height follows the frame's aspect.
    FIXED_WIDTH,
    /// FIXED_WIDTH while the frame is at least as tall as the design's aspect; a wider frame
    /// shows the whole design size instead, scaled to fit its height and centred, with margins
    /// of world to its sides. So no frame ever cuts off part of the design size.
    FIXED_WIDTH_FIT,
    /// The design height fills the frame height; the design width follows the frame's aspect.
    FIXED_HEIGHT,
    /// The design size is stretched over the frame (x and y scale differently).
    EXACT_FIT,
};

}  // namespace engine
