#pragma once

#include "engine/math/Color3B.h"
#include "engine/math/Size.h"
#include "engine/scene/Node.h"

namespace engine {

/// A rectangle of one colour over its content size (the fade transition's cover, dimmers).
///
/// Its colour and opacity are the node's own displayed ones (cascading as usual); it draws
/// one untextured quad over (0, 0)–(content size), blended with straight alpha.
class LayerColor : public Node {
public:
    static LayerColor* create(const Color3B& color, const Size& size);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

protected:
    LayerColor() = default;
    friend class Create;
    bool initWithColor(const Color3B& color, const Size& size);
};

}  // namespace engine
