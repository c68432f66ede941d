#pragma once

#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/render/QuadVertex.h"

namespace engine {

/// A textured quad, corners named as the quad stands on screen before any rotation.
struct Quad {
    QuadVertex bl, br, tl, tr;

    /// The smallest upright rectangle holding the four corners.
    Rect getBounds() const {
        const float minX = std::min({bl.position.x, br.position.x, tl.position.x, tr.position.x});
        const float maxX = std::max({bl.position.x, br.position.x, tl.position.x, tr.position.x});
        const float minY = std::min({bl.position.y, br.position.y, tl.position.y, tr.position.y});
        const float maxY = std::max({bl.position.y, br.position.y, tl.position.y, tr.position.y});
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace engine
