#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace engine {

/// One uniform of a linked program, as the per-draw callbacks of a program state see it.
struct Uniform {
    std::string name;
    GLint location = -1;
    GLint size = 0;
    GLenum type = 0;
};

}  // namespace engine
