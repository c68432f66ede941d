/*
 * Gathers quads into batches, holds the batches back as draw calls and sends them to OpenGL ES
 * late. `drawQuads` projects vertices into `frameVertices_` and extends the batch while texture,
 * state and blend stay the same; `closeBatch` makes it a held draw, and `flush` uploads the
 * vertices and issues the held draws in order through `applyDrawState`. Held vertices are already
 * in the clip space of the current surface, so whatever changes surface or clip flushes first.
 * `surfaces_` is a stack with the window at the bottom; clips and render targets must be ended in
 * reverse order between `beginFrame` and `endFrame`.
 */
#include "engine/render/GLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

// 16-bit indices address 65536 vertices: 16384 quads per draw call at most.
constexpr std::size_t MAX_QUADS_PER_DRAW = 16384;

// 10.3 units at 2 pixels per unit is 20.6, plus 0.5 floors to 21. Floor, unlike a plain cast,
// rounds negative edges the same way: -1.7 becomes -2, not -1.
int toPixel(float world, float pixelsPerUnit) {
    // Nearest edge: a pixel is inside when its centre is, as for rasterised quads.
    return static_cast<int>(std::floor(world * pixelsPerUnit + 0.5f));
}

// Rectangles that do not meet give an empty one, not a negative size: x ranges 0 to 10 and 20 to
// 30 give minX 20 and maxX 10, so the width is clamped from -10 to 0.
Rect intersect(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

}  // namespace

GLRenderer::GLRenderer() {
    recreateGLObjects();
}

// The old buffer names are set to 0 and not deleted: they belong to the earlier context, and the
// new one may give the same numbers to other objects. The frame is closed too, so drawing waits
// for the next `beginFrame`.
void GLRenderer::recreateGLObjects() {
    ready_ = GLContext::isCurrent();
    generation_ = GLContext::beginNewGeneration();
    inFrame_ = false;
    surfaces_.clear();
    dropHeldDraws();
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    whiteTexture_ = nullptr;
    prepareTarget_ = nullptr;
    if (!ready_) {
        engine::log("GLRenderer: no GL context is current; nothing will be drawn");
        return;
    }
    createGLObjects();
}

// The index pattern is the same for every quad, so it is uploaded once and shared by all draws.
// Buffers are bound here past `cache_`, which is fine because `beginFrame` and `prepareDraw`
// invalidate it before they draw.
void GLRenderer::createGLObjects() {
    std::vector<GLushort> indices(MAX_QUADS_PER_DRAW * 6);
    for (std::size_t q = 0; q < MAX_QUADS_PER_DRAW; ++q) {
        // Corners are stored bl, br, tl, tr: two triangles bl-br-tl and tl-br-tr.
        const auto base = static_cast<GLushort>(q * 4);
        // Quad 1 has base 4 and writes 4, 5, 6, 6, 5, 7 to slots 6 to 11. The last quad, 16383,
        // has base 65532 and ends at vertex 65535, the largest GLushort.
        GLushort* out = &indices[q * 6];
        out[0] = base;
        out[1] = static_cast<GLushort>(base + 1);
        out[2] = static_cast<GLushort>(base + 2);
        out[3] = static_cast<GLushort>(base + 2);
        out[4] = static_cast<GLushort>(base + 1);
        out[5] = static_cast<GLushort>(base + 3);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    // One opaque white pixel, used in place of a null texture so that untextured quads take the
    // same path as the others.
    whiteTexture_ = Texture2D::createWithImage(Image(1, 1, 0xffffffffu));
}

GLRenderer::~GLRenderer() {
    // A name from an older generation may by now denote someone else's buffer in the current
    // context, so the buffers are deleted only while their own generation is current.
    if (ready_ && generation_ == GLContext::generation() && GLContext::isCurrent()) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

void GLRenderer::setDrawableSize(int width, int height) {
    drawableWidth_ = width;
    drawableHeight_ = height;
}

void GLRenderer::beginFrame(const Rect& world) {
    stats_ = {};
    surfaces_.clear();
    dropHeldDraws();
    // Without a context the frame never opens, and the draw, clip and target calls that test
    // `inFrame_` return at once.
    inFrame_ = ready_;
    if (!ready_) {
        return;
    }
    Surface window;
    GLint framebuffer = 0;
    // The bound frame buffer is asked for, not assumed to be 0, as some platforms show the window
    // through a frame buffer object of their own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    window.framebuffer = static_cast<GLuint>(framebuffer);
    window.pixelsWide = drawableWidth_;
    window.pixelsHigh = drawableHeight_;
    // If either side is unset, both come from SDL. With no SDL window either, the width can stay
    // 0, and `drawQuads` then drops what it is given.
    if (window.pixelsWide <= 0 || window.pixelsHigh <= 0) {
        if (SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow()) {
            SDL_GL_GetDrawableSize(sdlWindow, &window.pixelsWide, &window.pixelsHigh);
        }
    }
    window.world = world;
    surfaces_.push_back(window);
    // Anything may have happened to the context since the last frame.
    cache_.invalidate();
    // The new surface has no clips, so this also turns the scissor test off; `glClear` obeys the
    // scissor and would otherwise clear only a part.
    bindSurface(current());

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::endFrame() {
    if (!inFrame_) {
        return;
    }
    // The held draws belong to the surface now on top, so they must go out before the stack is cut
    // down to the window.
    flush();
    if (surfaces_.size() > 1) {
        engine::log("GLRenderer: %zu render targets were not ended in this frame",
                    surfaces_.size() - 1);
        surfaces_.resize(1);
        bindSurface(current());
    }
    // A clip left pushed would otherwise limit whatever draws next in this context. The window's
    // entry stays in `surfaces_`, which lets `captureFrame` read the picture between frames.
    glDisable(GL_SCISSOR_TEST);
    // The frame's commands go to the driver now. A window's swap would flush them, but a swap
    // on an offscreen surface does nothing, and Mesa's software rasteriser then keeps binning
    // frame after frame into one growing scene (tens of megabytes) until it is full.
    glFlush();
    inFrame_ = false;
}

// The viewport covers the whole surface, so the -1 to 1 range that `appendQuad` projects to spans
// exactly the surface's world rectangle. Frame buffer and viewport are set directly, as `cache_`
// does not track them.
void GLRenderer::bindSurface(const Surface& surface) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(0, 0, surface.pixelsWide, surface.pixelsHigh);
    applyScissor(surface);
}

void GLRenderer::updateVisibleRect() {
    const Surface& surface = current();
    if (surface.pixelsWide <= 0 || surface.pixelsHigh <= 0) {
        setVisibleRect(Rect::ZERO);  // nothing drawn until the target ends
        return;
    }
    // A clip may reach past the surface, so it is cut to the world here: a clip from 50 to 150 in
    // a world from 0 to 100 leaves 50 to 100.
    setVisibleRect(surface.clips.empty() ? surface.world
                                         : intersect(surface.world, surface.clips.back()));
}

void GLRenderer::applyScissor(const Surface& surface) {
    updateVisibleRect();
    if (surface.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The innermost clip is enough, since `pushClipRect` stored it already intersected with those
    // around it.
    const Rect& clip = surface.clips.back();
    const Rect& world = surface.world;
    // A world 480 wide on 960 pixels gives a scale of 2, so a clip from 100 to 200 starts at pixel
    // 200 and is 200 wide. A world without size gives scale 0 and an empty scissor.
    const float sx = world.size.width > 0 ? surface.pixelsWide / world.size.width : 0;
    const float sy = world.size.height > 0 ? surface.pixelsHigh / world.size.height : 0;
    const int x0 = toPixel(clip.getMinX() - world.getMinX(), sx);
    const int y0 = toPixel(clip.getMinY() - world.getMinY(), sy);
    // The far edges are rounded on their own and the size is taken as the difference, so two clips
    // that share a world edge share the pixel edge too, without gap or overlap. No vertical flip
    // is needed, because world and scissor both count upwards.
    const int x1 = toPixel(clip.getMaxX() - world.getMinX(), sx);
    const int y1 = toPixel(clip.getMaxY() - world.getMinY(), sy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Maps the current world rectangle to -1 to 1: in a world from 0 to 480, x = 120 becomes 120 * 2 /
// 480 - 1 = -0.5. As this happens when the quad is queued, the surface must not change before the
// quad is flushed.
void GLRenderer::appendQuad(const Quad& quad) {
    const Rect& world = current().world;
    const float kx = world.size.width > 0 ? 2.0f / world.size.width : 0.0f;
    const float ky = world.size.height > 0 ? 2.0f / world.size.height : 0.0f;
    const float ox = world.getMinX();
    const float oy = world.getMinY();
    // The order bl, br, tl, tr is the one the index buffer was built for; another order would give
    // wrong triangles.
    for (const QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        frameVertices_.push_back({(v->position.x - ox) * kx - 1.0f,
                                  (v->position.y - oy) * ky - 1.0f, v->texCoord.x, v->texCoord.y,
                                  v->color.r, v->color.g, v->color.b, v->color.a});
    }
}

void GLRenderer::drawQuads(const Quad* quads, std::size_t count, Texture2D* texture,
                           GLProgramState* state, const BlendFunc& blend) {
    if (!inFrame_ || count == 0 || !quads) {
        return;
    }
    // Counted before the target check, so quads dropped for lack of a target still show in the
    // stats.
    stats_.quads += count;
    if (surfaces_.back().pixelsWide <= 0) {
        return;  // a render target that could not be made: its drawing is dropped
    }
    if (!texture) {
        texture = whiteTexture_.get();
    }
    if (!state) {
        state = GLProgramState::getDefaultSpriteState();
    }
    const std::size_t quadsGathered = frameVertices_.size() / 4;
    // An empty batch matches nothing, so its first quads set texture, state and blend. Texture and
    // state are compared by pointer: two states with equal values still make two batches.
    const bool sameBatch = quadsGathered > batchFirstQuad_ && batchTexture_.get() == texture &&
                           batchState_.get() == state && batchBlend_ == blend;
    if (!sameBatch) {
        closeBatch();
        batchTexture_ = texture;
        batchState_ = state;
        batchBlend_ = blend;
    }
    for (std::size_t i = 0; i < count; ++i) {
        appendQuad(quads[i]);
    }
    // Callbacks compute their uniforms for this node's quads alone, now, while the node is
    // as it was visited.
    if (state->hasUniformCallbacks()) {
        // The callbacks append to `frameCalls_`, and the batch remembers its share as an index and
        // a count, since pointers would not survive the vector growing. Closing the batch at once
        // keeps the next node's quads out of it, even when they use the same state.
        const std::size_t firstCall = frameCalls_.size();
        state->recordCallbacks(frameCalls_);
        closeBatch(firstCall, frameCalls_.size() - firstCall);
    }
}

// With 5 quads in earlier batches and 8 gathered in total, the new held draw gets first quad 5 and
// count 3. A batch without quads leaves no draw, but the fields are reset either way, so calling
// this twice is harmless.
void GLRenderer::closeBatch(std::size_t firstCall, std::size_t callCount) {
    const std::size_t quadsGathered = frameVertices_.size() / 4;
    if (quadsGathered > batchFirstQuad_ && batchState_) {
        heldDraws_.push_back({std::move(batchTexture_), std::move(batchState_), batchBlend_,
                              batchFirstQuad_, quadsGathered - batchFirstQuad_, firstCall,
                              callCount});
    }
    batchTexture_ = nullptr;
    batchState_ = nullptr;
    batchFirstQuad_ = quadsGathered;
}

void GLRenderer::dropHeldDraws() {
    // The held draws hold indices into the vertices and the calls, so all three lists are emptied
    // together. Clearing keeps their capacity for the next frame.
    heldDraws_.clear();
    frameVertices_.clear();
    frameCalls_.clear();
    batchTexture_ = nullptr;
    batchState_ = nullptr;
    batchFirstQuad_ = 0;
}

void GLRenderer::flush() {
    closeBatch();
    const std::size_t quadsHeld = frameVertices_.size() / 4;
    // The quads in the vertex buffer now: [uploadedFirst, uploadedFirst + uploadedCount).
    std::size_t uploadedFirst = 0;
    std::size_t uploadedCount = 0;
    for (const HeldDraw& draw : heldDraws_) {
        // This comes before the upload because it binds the vertex buffer that `uploadVertices`
        // fills. A draw that fails is skipped; the others keep their positions, as the vertices
        // stay in place.
        if (!applyDrawState(draw.texture.get(), draw.state.get(), draw.blend,
                            frameCalls_.data() + draw.firstCall, draw.callCount)) {
            continue;
        }
        const std::size_t end = draw.firstQuad + draw.quadCount;
        for (std::size_t first = draw.firstQuad; first < end;) {
            // The uploaded range starts empty, so the first draw made always uploads. The upload
            // takes in the following draws' quads too, as many as the indices reach, and those
            // draws then find theirs in the buffer.
            if (first < uploadedFirst || first >= uploadedFirst + uploadedCount) {
                // 16-bit indices reach MAX_QUADS_PER_DRAW quads past the upload's start.
                uploadedFirst = first;
                uploadedCount = std::min(MAX_QUADS_PER_DRAW, quadsHeld - first);
                uploadVertices(&frameVertices_[first * 4], uploadedCount);
            }
            // A draw may straddle two uploads. With 20000 quads held and 0 to 16383 uploaded, a
            // draw of 1000 quads from 16000 makes 384 now, then uploads from 16384 on and makes
            // the other 616.
            const std::size_t n = std::min(end, uploadedFirst + uploadedCount) - first;
            drawUploaded(first - uploadedFirst, n);
            first += n;
        }
    }
    dropHeldDraws();
}

bool GLRenderer::applyDrawState(Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
                                const GLProgram::UniformCall* calls, std::size_t callCount) {
    GLProgram* program = state->getGLProgram();
    // The program must be linked before its name and uniform locations are used below. The message
    // is logged once per renderer, not once per draw.
    if (!program || !program->ensureLinked()) {
        if (!warnedProgram_) {
            engine::log("GLRenderer: dropping quads drawn with a program that does not build");
            warnedProgram_ = true;
        }
        return false;
    }
    // Preparing may upload the texture and so disturb the binding of unit 0, hence it comes before
    // `bindTexture`.
    const GLuint textureName = cache_.prepareTexture(*texture, 0);
    if (textureName == 0) {
        return false;  // the texture logged why
    }
    cache_.useProgram(program->getProgram());
    cache_.bindTexture(0, textureName);
    // The program's counter keeps running over many draws, so the difference is what this draw
    // sent.
    const std::uint64_t uploadsBefore = program->getUniformUploads();
    program->setUniform1i(program->getTextureUniformLocation(), 0);
    // Stored values are read now, at flush time, while callback values were recorded in
    // `drawQuads`. The recorded ones go last, so they win when a name has both.
    state->applyValues(&cache_);
    for (std::size_t c = 0; c < callCount; ++c) {
        program->send(calls[c]);
    }
    stats_.uniformUploads += program->getUniformUploads() - uploadsBefore;
    if (current().target) {
        // A render target keeps coverage in its alpha: blending alpha like colour would
        // multiply a translucent draw's alpha by itself and leave the picture less opaque
        // than what it shows, darker once drawn over black. Coverage takes the source's
        // share the colour blend gives it: all of it for "over" blends, none for additive
        // ones. The texture then holds premultiplied colour with true coverage.
        const GLenum alphaSource = blend.dst == GL_ONE ? GL_ZERO : GL_ONE;
        // With an "over" blend, alpha 0.5 drawn on an empty target stores 0.5 * 1 = 0.5, where the
        // colour's source factor would have stored 0.5 * 0.5 = 0.25.
        cache_.setBlend(blend, BlendFunc{alphaSource, blend.dst});
    } else {
        cache_.setBlend(blend, blend);
    }

    cache_.bindBuffers(vertexBuffer_, indexBuffer_);
    // Asked after `bindBuffers`, as the pointers take the array buffer bound at that moment.
    // Asking also clears the mark, so the whole layout has to be set in this branch.
    if (cache_.takeVertexLayoutDue()) {
        // The pointers name the bound buffer, whatever data it is given later.
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE,
                              sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE,
                              sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                              sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    }
    return true;
}

void GLRenderer::uploadVertices(const GpuVertex* vertices, std::size_t quadCount) {
    // Writes to whichever array buffer is bound, so `applyDrawState` must have succeeded first.
    // The old contents are replaced whole, and quad numbers from an earlier upload no longer hold.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount * 4 * sizeof(GpuVertex)),
                 vertices, GL_STREAM_DRAW);
    ++stats_.vertexUploads;
}

void GLRenderer::drawUploaded(std::size_t firstQuad, std::size_t quadCount) {
    // Quad q's indices start at 6 q and name its own four vertices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(firstQuad * 6 * sizeof(GLushort)));
    // Quad 3, for example, starts at index 18, which is byte 36 of the index buffer.
    ++stats_.drawCalls;
}

void GLRenderer::pushClipRect(const Rect& worldRect) {
    if (!inFrame_) {
        return;
    }
    // The held draws were made under the old clip and must be drawn before the scissor changes.
    flush();
    Surface& surface = current();
    // Storing the intersection means a nested clip can only shrink what is visible, and popping
    // needs no recomputation.
    surface.clips.push_back(surface.clips.empty() ? worldRect
                                                  : intersect(surface.clips.back(), worldRect));
    applyScissor(surface);
}

void GLRenderer::popClipRect() {
    if (!inFrame_) {
        return;
    }
    flush();
    Surface& surface = current();
    // Each surface has its own clips, so a surplus pop inside a render target cannot remove one of
    // the window's.
    if (surface.clips.empty()) {
        engine::log("GLRenderer: popClipRect without a matching pushClipRect");
        return;
    }
    surface.clips.pop_back();
    applyScissor(surface);
}

void GLRenderer::beginRenderTarget(Texture2D* target, std::optional<Color4F> clearColor) {
    if (!inFrame_) {
        return;
    }
    flush();
    Surface surface;
    // The surface holds a reference to the texture while it is on the stack, and a non-null target
    // is what makes `applyDrawState` blend alpha as coverage.
    surface.target = target;
    if (!target || !target->isRenderTarget()) {
        engine::log("GLRenderer: beginRenderTarget needs a render-target texture");
    } else if (GLuint framebuffer = target->prepareFramebuffer()) {
        // Making the frame buffer may have uploaded (and so bound) the target's texture.
        cache_.forgetActiveTexture();
        surface.framebuffer = framebuffer;
        surface.pixelsWide = target->getPixelsWide();
        surface.pixelsHigh = target->getPixelsHigh();
        surface.world = Rect{Vec2::ZERO, target->getContentSize()};
    }
    // Pushed even when the target could not be made: the matching `endRenderTarget` then pops this
    // entry and not the surface around it. Its zero width makes `drawQuads` drop the quads.
    surfaces_.push_back(surface);
    if (surface.pixelsWide <= 0) {
        updateVisibleRect();
        return;  // nothing will be drawn until the matching end
    }
    bindSurface(surface);
    // Without a clear colour the target keeps its earlier picture and is drawn over.
    if (clearColor) {
        glClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GLRenderer::endRenderTarget() {
    if (!inFrame_) {
        return;
    }
    flush();
    // The bottom entry is the window and is never popped here, so `current()` stays valid for the
    // rest of the frame.
    if (surfaces_.size() <= 1) {
        engine::log("GLRenderer: endRenderTarget without a matching beginRenderTarget");
        return;
    }
    surfaces_.pop_back();
    // Brings back the outer surface's viewport and visible rectangle along with the clip it had
    // when the target began.
    bindSurface(current());
}

// Makes the draw twice, into the bound frame buffer and into a 1 by 1 render target, because
// `applyDrawState` can choose a different alpha blend for each. Refused within a frame, whose
// surfaces it would replace.
void GLRenderer::prepareDraw(Texture2D* texture, GLProgramState* state, const BlendFunc& blend) {
    if (!ready_ || inFrame_) {
        return;
    }
    if (!texture) {
        texture = whiteTexture_.get();
    }
    if (!state) {
        state = GLProgramState::getDefaultSpriteState();
    }
    // Right of clip space: the quad is clipped away whole and covers no pixel, yet the draw
    // takes the driver through everything the state needs.
    const GpuVertex quad[4] = {{2.0f, -1.0f, 0.0f, 1.0f, 255, 255, 255, 255},
                               {3.0f, -1.0f, 1.0f, 1.0f, 255, 255, 255, 255},
                               {2.0f, 1.0f, 0.0f, 0.0f, 255, 255, 255, 255},
                               {3.0f, 1.0f, 1.0f, 0.0f, 255, 255, 255, 255}};
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    cache_.invalidate();
    // The last frame's surfaces stay for `captureFrame`.
    std::vector<Surface> lastFrame = std::move(surfaces_);
    Surface window;
    window.framebuffer = static_cast<GLuint>(framebuffer);
    window.pixelsWide = 1;
    window.pixelsHigh = 1;
    window.world = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    // `applyDrawState` reads the target from `current()`, so a stand-alone surface without one
    // selects the window's blending.
    surfaces_.assign(1, window);
    // A list of its own, recorded once and sent with both draws, leaves `frameCalls_` alone.
    std::vector<GLProgram::UniformCall> calls;
    state->recordCallbacks(calls);
    if (applyDrawState(texture, state, blend, calls.data(), calls.size())) {
        uploadVertices(quad, 1);
        drawUploaded(0, 1);
    }

    if (!prepareTarget_) {
        prepareTarget_ = Texture2D::createRenderTarget(1, 1);
    }
    const GLuint targetBuffer = prepareTarget_ ? prepareTarget_->prepareFramebuffer() : 0;
    // Creating or preparing the target may have bound its texture past the cache.
    cache_.forgetActiveTexture();
    if (targetBuffer != 0) {
        Surface target;
        target.target = prepareTarget_;
        target.framebuffer = targetBuffer;
        target.pixelsWide = 1;
        target.pixelsHigh = 1;
        target.world = window.world;
        surfaces_.push_back(target);
        // Bound directly, as `bindSurface` would also change the viewport and the visible
        // rectangle that nodes see.
        glBindFramebuffer(GL_FRAMEBUFFER, targetBuffer);
        if (applyDrawState(texture, state, blend, calls.data(), calls.size())) {
            uploadVertices(quad, 1);
            drawUploaded(0, 1);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }
    surfaces_ = std::move(lastFrame);
}

// Reads from the frame buffer bound by the caller. An image without pixels is returned before any
// GL call.
Image GLRenderer::readPixels(int width, int height) {
    Image image(width, height);
    if (image.isEmpty()) {
        return image;
    }
    // Rows are written without padding, whatever alignment was set before, as the image expects
    // them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    image.flipVertically();  // GL's first row is the bottom one
    return image;
}

Image GLRenderer::captureFrame() {
    if (!ready_ || surfaces_.empty()) {
        return {};
    }
    // Within a frame, the draws still held have to reach the surface before it is read.
    flush();
    const Surface& surface = current();
    if (surface.pixelsWide <= 0) {
        return {};
    }
    // Bound again because after the frame another frame buffer may be in place. Inside a render
    // target this reads the target, not the window.
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    return readPixels(surface.pixelsWide, surface.pixelsHigh);
}

Image GLRenderer::readRenderTarget(Texture2D* target) {
    if (!ready_ || !target || !target->isRenderTarget() || !target->isUploaded()) {
        return {};
    }
    // The target may be the surface being drawn into, with some of its draws still held.
    flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target->prepareFramebuffer());
    cache_.forgetActiveTexture();
    Image image = readPixels(target->getPixelsWide(), target->getPixelsHigh());
    // The earlier binding is put back so that a frame in progress goes on drawing into its own
    // surface.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

}  // namespace engine
