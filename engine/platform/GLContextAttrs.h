#pragma once

namespace engine {

/// The bits a view asks of its GL context (the backends read them when they open one).
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

}  // namespace engine
