#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class GLProgramState;
class Texture2D;
}  // namespace engine

/// The night sky around a scene's art: fills whatever the window shows outside the layout
/// rectangle (the margins beside it in a wide window, the band above or around it in a tall
/// one) with a repeating tile, so no window shows black bars of nothing.
///
/// Given a program state (the board screen's grey-out), it draws through it and so greys
/// and comes back with the board when panels open and close. It follows the window: whenever
/// the world rectangle changes (a resize, full screen) it covers the new one before it draws.
class BackdropNode : public engine::Node {
public:
    static constexpr const char* TEXTURE_FILE = "marginbackground.pvr.ccz";
    /// How far each piece reaches under the layout's edge, so no seam opens between them.
    static constexpr float OVERLAP = 1.0f;

    /// Around `layout` (world units); `state` null draws with the standard sprite program.
    static BackdropNode* create(const engine::Rect& layout, engine::GLProgramState* state);
    bool init(const engine::Rect& layout, engine::GLProgramState* state);

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               std::uint32_t parentFlags) override;

    /// Covers `world` now (what `visit` does when the world rectangle has changed).
    void cover(const engine::Rect& world);
    /// The world rectangles covered, in the order left, right, above, below (each reaching
    /// OVERLAP under the layout); the sides that need nothing are left out.
    const std::vector<engine::Rect>& getCoveredRects() const { return covered_; }

private:
    using engine::Node::init;

    engine::RefPtr<engine::GLProgramState> state_;
    engine::RefPtr<engine::Texture2D> texture_;
    engine::Rect layout_;
    engine::Rect world_;
    bool covering_ = false;
    std::vector<engine::Rect> covered_;
};
