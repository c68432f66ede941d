#pragma once

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// The OpenGL ES 2 backend: batches quads and draws them.
///
/// Consecutive quads that share texture, program state (one without per-draw callbacks)
/// and blend function go out in one draw call. Draw calls are held until the surface or the
/// clip changes, a picture is read back or the frame ends; then the vertices of all of them
/// go to the driver in one upload and the calls follow in the order they were made (a
/// program state's callbacks run then, so they read what the node held when it was visited,
/// which no visit changes). One upload a frame costs the driver far less than one a draw. Positions
/// are projected from world units to clip space on the CPU, so every program uses the vertex stage
/// without a model-view- projection transform. Program, textures, blending, buffers and the vertex
/// layout are sent only when they differ from what the context holds (`GLStateCache`, forgotten at
/// the start of each frame); the stats count what was sent. Made with its GL context current; it
/// starts a new `GLContext` generation, so objects from an earlier context rebuild
/// themselves. Into a render target, alpha blends as coverage (premultiplied compositing),
/// colour as on screen.
class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    /// After the platform lost its context and made a new one current: starts a new
    /// `GLContext` generation and remakes the renderer's own buffers. Call it (or make a new
    /// renderer) before posting "event_renderer_recreated", whose listeners rebuild programs.
    void recreateGLObjects();

    /// The frame buffer size in pixels; until set, the drawable size of the SDL window whose
    /// context is current.
    void setDrawableSize(int width, int height);
    /// The colour the frame is cleared to in `beginFrame` (opaque black by default).
    void setClearColor(const Color4F& color) { clearColor_ = color; }

    using Renderer::beginFrame;
    void beginFrame(const Rect& world) override;
    void endFrame() override;
    void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState* state,
                   const BlendFunc& blend) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void beginRenderTarget(Texture2D* target, std::optional<Color4F> clearColor) override;
    void endRenderTarget() override;
    Image captureFrame() override;
    Image readRenderTarget(Texture2D* target) override;
    void prepareDraw(Texture2D* texture, GLProgramState* state, const BlendFunc& blend) override;
    bool isDrawing() const override { return ready_; }

private:
    void createGLObjects();

    struct GpuVertex {
        GLfloat x, y;
        GLfloat u, v;
        GLubyte r, g, b, a;
    };
    /// A frame buffer being drawn into: the window's, or a render target's.
    struct Surface {
        RefPtr<Texture2D> target;  // null for the window
        GLuint framebuffer = 0;
        int pixelsWide = 0;
        int pixelsHigh = 0;
        Rect world;               // what the surface shows, in world units
        std::vector<Rect> clips;  // world rectangles, each already intersected
    };

    /// A draw call held back: its quads are `frameVertices_`'s from `firstQuad` on.
    struct HeldDraw {
        RefPtr<Texture2D> texture;
        RefPtr<GLProgramState> state;
        BlendFunc blend;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
        // What its state's callbacks set: `frameCalls_`'s from `firstCall` on.
        std::size_t firstCall = 0;
        std::size_t callCount = 0;
    };

    /// Ends the batch being gathered: it becomes a held draw, with the uniform values its
    /// callbacks set (`frameCalls_`'s from `firstCall` on).
    void closeBatch(std::size_t firstCall = 0, std::size_t callCount = 0);
    /// Closes the batch and makes every held draw, into the current surface with its clip.
    void flush();
    /// Forgets every held draw and the batch being gathered, drawing nothing.
    void dropHeldDraws();
    /// Sets the state for one draw, the callbacks' `calls` last; false when it cannot be
    /// drawn (the reason is logged).
    bool applyDrawState(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                        const GLProgram::UniformCall* calls, std::size_t callCount);
    /// Draws `quadCount` quads whose vertices are already in the vertex buffer from quad
    /// `firstQuad` on.
    void drawUploaded(std::size_t firstQuad, std::size_t quadCount);
    void uploadVertices(const GpuVertex* vertices, std::size_t quadCount);
    void appendQuad(const Quad& quad);
    void bindSurface(const Surface& surface);
    void applyScissor(const Surface& surface);
    /// Tells the nodes what the current surface and clip leave visible.
    void updateVisibleRect();
    Image readPixels(int width, int height);
    Surface& current() { return surfaces_.back(); }

    bool ready_ = false;
    uint32_t generation_ = 0;  // the GLContext generation of the buffers
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    Color4F clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool inFrame_ = false;
    std::vector<Surface> surfaces_;

    // The batch being gathered: `frameVertices_`'s quads from `batchFirstQuad_` on.
    RefPtr<Texture2D> batchTexture_;
    RefPtr<GLProgramState> batchState_;
    BlendFunc batchBlend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::size_t batchFirstQuad_ = 0;
    // The held draws (closed batches) and the vertices of every quad not yet drawn.
    std::vector<HeldDraw> heldDraws_;
    std::vector<GpuVertex> frameVertices_;
    std::vector<GLProgram::UniformCall> frameCalls_;

    GLStateCache cache_{stats_};
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    RefPtr<Texture2D> whiteTexture_;
    RefPtr<Texture2D> prepareTarget_;  // the render target `prepareDraw` draws into
    bool warnedProgram_ = false;
};

}  // namespace engine
