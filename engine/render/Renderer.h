#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/math/Color4F.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Quad.h"
#include "engine/render/RenderStats.h"

namespace engine {

class GLProgramState;
class Texture2D;

/// Where drawing nodes send their commands; the GL backend draws them, the null backend
/// drops them, so the node tree behaves the same with or without a screen.
///
/// The director brackets every frame with `beginFrame`/`endFrame`; nodes submit commands in
/// between, while the scene is visited, in drawing order. Every command of this base class
/// does nothing, which is the null backend's whole behaviour.
///
/// Nodes ask `isVisible` before they build what they would submit: what lies wholly outside
/// the part of the world that can still be drawn to (the frame's or the render target's
/// world rectangle, cut by the clip in force) would change no pixel, so it is not
/// submitted. A backend that never says what can be seen sees every command.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame that shows the world rectangle `world` (design units; its origin may
    /// be negative) over the whole frame buffer.
    virtual void beginFrame(const Rect& world) = 0;
    /// The same with the world rectangle (0, 0)–(worldSize).
    void beginFrame(const Size& worldSize) { beginFrame(Rect{Vec2::ZERO, worldSize}); }
    virtual void endFrame() = 0;

    /// Draws `count` quads with one texture (null: plain white, for coloured quads), one
    /// program state (null: the standard sprite program) and one blend function. Quads may
    /// be held back to be drawn together with the next ones that share all three; a program
    /// state with per-draw callbacks is drawn at once, alone.
    virtual void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture,
                           GLProgramState* state, const BlendFunc& blend) {}
    void drawQuad(const Quad& quad, Texture2D* texture, GLProgramState* state,
                  const BlendFunc& blend) {
        drawQuads(&quad, 1, texture, state, blend);
    }

    /// Clips later drawing to `worldRect` (intersected with the clip already in force) until
    /// the matching `popClipRect`. Clips belong to the render target they were pushed in.
    virtual void pushClipRect(const Rect& worldRect) {}
    virtual void popClipRect() {}

    /// Sends the drawing between this and `endRenderTarget` into `target` (a texture made
    /// with `Texture2D::createRenderTarget`), optionally cleared first. Inside, the world
    /// rectangle (0, 0)–(target's content size) covers the whole texture. Targets nest.
    virtual void beginRenderTarget(Texture2D* target, std::optional<Color4F> clearColor) {}
    virtual void endRenderTarget() {}

    /// The pixels of the frame buffer drawn to so far (the current render target inside
    /// one), rows top to bottom; an empty image when nothing is drawn (null backend).
    virtual Image captureFrame() { return {}; }
    /// The pixels of a render-target texture, rows top to bottom as they show on screen;
    /// empty when the target was never drawn into (always, on the null backend).
    virtual Image readRenderTarget(Texture2D* target) { return {}; }

    /// Between frames: gets the backend ready to draw quads of `texture` (null: plain white)
    /// with `state` (null: the standard one) and `blend`, on screen and into render targets,
    /// without touching a pixel. A driver that builds a shader for each combination of state
    /// the first time it meets one (Mesa's software rasteriser does, at some cost) builds it
    /// now, not in the frame that first needs it. Nothing to do for the null backend.
    virtual void prepareDraw(Texture2D* texture, GLProgramState* state, const BlendFunc& blend) {}

    /// True for backends that draw for real (where textures get decoded).
    virtual bool isDrawing() const { return false; }
    const RenderStats& getStats() const { return stats_; }

    /// Whether a draw inside `worldBounds` can change a pixel: false when the rectangle has
    /// no area or lies wholly outside what can be drawn to now (see above). A rectangle that
    /// only touches the edge counts as visible.
    bool isVisible(const Rect& worldBounds) const {
        if (worldBounds.size.width <= 0.0f || worldBounds.size.height <= 0.0f) {
            return false;
        }
        if (!limited_) {
            return true;
        }
        if (visible_.size.width <= 0.0f || visible_.size.height <= 0.0f) {
            return false;  // a clip of no area, or a target that cannot be drawn to
        }
        return worldBounds.getMaxX() >= visible_.getMinX() &&
               worldBounds.getMinX() <= visible_.getMaxX() &&
               worldBounds.getMaxY() >= visible_.getMinY() &&
               worldBounds.getMinY() <= visible_.getMaxY();
    }

protected:
    /// The backend's say on what can be drawn to from now on (world units); a rectangle of no
    /// area: nothing.
    void setVisibleRect(const Rect& world) {
        visible_ = world;
        limited_ = true;
    }

    RenderStats stats_;

private:
    Rect visible_;
    bool limited_ = false;
};

}  // namespace engine
