#pragma once

namespace engine {

/// Horizontal alignment of a label's lines within its text block.
enum class TextHAlignment { LEFT, CENTER, RIGHT };

}  // namespace engine
