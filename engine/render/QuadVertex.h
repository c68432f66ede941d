#pragma once

#include "engine/math/Color4B.h"
#include "engine/math/Vec2.h"

namespace engine {

/// One corner of a quad: a position in world (design) units, a texture coordinate (0–1,
/// v = 0 at the texture's top row) and a straight-alpha colour.
struct QuadVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

}  // namespace engine
