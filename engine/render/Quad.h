#pragma once

#include "engine/render/QuadVertex.h"

namespace engine {

/// A textured quad, corners named as the quad stands on screen before any rotation.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

}  // namespace engine
