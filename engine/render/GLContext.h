#pragma once

#include <cstdint>

namespace engine {

/// Which GL context the engine's GL objects belong to.
///
/// Programs, textures and frame buffers remember the generation they were made in. A new
/// GL renderer (a new window, a context recreated after the platform lost it, a test's
/// fresh context) starts a new generation, and every object made in an older one drops its
/// handles without deleting them and rebuilds on next use: the handles died with their
/// context, and a name from it could alias a live object of the new one.
class GLContext {
public:
    /// Whether a GL context is current on this thread, so GL calls may be made now.
    static bool isCurrent();
    static uint32_t generation() { return generation_; }
    /// Starts a new generation; called by the GL renderer when it is created.
    static uint32_t beginNewGeneration() { return ++generation_; }

    /// A texture or program was deleted in the current context: its name may be handed out
    /// again, so what the renderer remembers having bound may no longer be what is bound.
    static void noteObjectDeleted() { ++deletions_; }
    static uint64_t deletions() { return deletions_; }

private:
    static inline uint32_t generation_ = 1;
    static inline uint64_t deletions_ = 0;
};

}  // namespace engine
