#pragma once

#include "engine/math/Color3B.h"
#include "engine/math/Size.h"
#include "engine/scene/Node.h"

namespace engine {

/// A rectangle of one colour over its content size (the fade transition's cover, dimmers).
///
/// Its colour and opacity are the node's own (cascading as usual); drawing goes through the
/// renderer's solid-rectangle command once the renderer offers one, and draws nothing before.
class LayerColor : public Node {
public:
    static LayerColor* create(const Color3B& color, const Size& size);

protected:
    LayerColor() = default;
    bool initWithColor(const Color3B& color, const Size& size);
};

}  // namespace engine
