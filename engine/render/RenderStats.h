#pragma once

#include <cstddef>

namespace engine {

/// Counters of the current (or, after `endFrame`, the last) frame; they show the batching.
struct RenderStats {
    std::size_t quads = 0;
    std::size_t drawCalls = 0;
};

}  // namespace engine
