#pragma once

#include <cstddef>

namespace engine {

/// Counters of the current (or, after `endFrame`, the last) frame; they show the batching
/// and what the GL backend really sent.
struct RenderStats {
    /// Quads handed to the renderer.
    std::size_t quads = 0;
    std::size_t drawCalls = 0;
    /// State the GL backend sent because it differed from what was set already.
    std::size_t programChanges = 0;
    std::size_t textureChanges = 0;
    std::size_t blendChanges = 0;
    /// Uniform values sent to the driver (values a location held already are not).
    std::size_t uniformUploads = 0;
    /// Switches of the active texture unit (each makes the driver look at its textures again).
    std::size_t unitChanges = 0;
    /// Vertex uploads: one for all the draws between two changes of surface or clip.
    std::size_t vertexUploads = 0;
};

}  // namespace engine
