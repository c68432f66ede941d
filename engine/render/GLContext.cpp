/*
 * Asks SDL whether this thread has a current GL context.
 */
#include "engine/render/GLContext.h"

#include <SDL.h>

namespace engine {

bool GLContext::isCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace engine
