#pragma once

#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/math/Color4F.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// An offscreen picture: nodes visited between `begin` and `end` draw into its texture
/// instead of the screen.
///
/// The texture has the given design size times the content scale factor in pixels. Inside
/// `begin`…`end` the world rectangle (0, 0)–(design size) covers the texture, so a subtree
/// drawn with its usual world transform lands where it would on screen. `begin` and `end`
/// are renderer commands: they take effect in the order of drawing, on the director's
/// renderer. The null renderer ignores them, so headless the texture is never allocated.
/// Visiting the node itself shows the texture, through `getSprite()`.
///
/// What is drawn into the texture blends its colour as on screen and its alpha as coverage
/// (see `GLRenderer`): a texture cleared to transparent holds premultiplied colour, and a
/// picture drawn over an opaque ground stays opaque. Show it with
/// `BlendFunc::ALPHA_PREMULTIPLIED` (as `getSprite()` does) and it looks as if its content
/// had been drawn straight onto the screen.
class RenderTexture : public Node {
public:
    /// A render texture of `width` × `height` design units; null for a non-positive size.
    static RenderTexture* create(int width, int height);

    /// Starts drawing into the texture, keeping what it held.
    void begin();
    /// Starts drawing into the texture, cleared first to (r, g, b, a) in 0–1.
    void beginWithClear(float r, float g, float b, float a);
    /// The same on a given renderer (a node's `visit` passes the one it was handed).
    void begin(Renderer& renderer);
    void beginWithClear(Renderer& renderer, float r, float g, float b, float a);
    /// Ends the drawing on the renderer that got the `begin`.
    void end();
    /// Clears the texture now (a begin with clear followed by an end).
    void clear(float r, float g, float b, float a);

    /// A sprite showing the texture upright (flipped vertically, since a frame buffer's
    /// first row is its bottom one), anchored at its centre like any sprite.
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    /// The texture's pixels, top row first; empty until something drew into it for real.
    Image newImage() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               std::uint32_t parentFlags) override;

protected:
    RenderTexture() = default;
    friend class Create;
    bool initWithWidthAndHeight(int width, int height);

private:
    void beginTarget(Renderer* renderer, std::optional<Color4F> clearColor);

    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    Renderer* drawingOn_ = nullptr;  // the renderer between begin and end
};

}  // namespace engine
