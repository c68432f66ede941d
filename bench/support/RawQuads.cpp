/*
 * Replays one frame of a scene as a flat list of GLES2 calls. `record` visits the scene with a
 * renderer that stores quads instead of drawing them, then turns them into clip-space vertices and
 * batches. `prepare` works out which uniforms each batch has to send and builds the index buffer,
 * and `drawFrame` uploads the vertices and walks the batches in order. The calls go in that order,
 * and a new `record` needs a new `prepare`; when other code has drawn in the context,
 * `restoreState` comes before the next `drawFrame`. Batches refer to programs by their index in a
 * list that is kept from one recording to the next.
 */
#include "support/RawQuads.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/math/AffineTransform.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace bench {

namespace {

// The compile status is not read here: a source that fails still gives a shader name, and the
// failure shows when `programFor` checks the link.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: a quad from x = 0 to
// 10 against a clip starting at x = 10 fails on 10 > 10.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.size.width > 0 && a.size.height > 0 && a.getMinX() < b.getMaxX() &&
           a.getMaxX() > b.getMinX() && a.getMinY() < b.getMaxY() && a.getMaxY() > b.getMinY();
}

// Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give minX 20 and maxX 10, and the width of -10 is raised to 0.
engine::Rect intersect(const engine::Rect& a, const engine::Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

bool isFloatType(GLenum type) {
    return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 ||
           type == GL_FLOAT_VEC4;
}

// Bools and samplers count as ints because the driver hands both back through `glGetUniformiv`;
// for a sampler the int is its texture unit.
bool isIntType(GLenum type) {
    return type == GL_INT || type == GL_INT_VEC2 || type == GL_INT_VEC3 || type == GL_INT_VEC4 ||
           type == GL_BOOL || type == GL_SAMPLER_2D;
}

/// What a program state leaves in its program once applied, by uniform name, and the
/// textures it bound beyond unit 0.
struct Captured {
    // The array that suits `type` is filled and the other stays zero, so a later comparison can
    // look at both without asking for the type.
    struct Value {
        std::string name;
        GLenum type;
        GLfloat f[4];
        GLint i[4];
    };
    std::vector<Value> values;
    std::vector<std::pair<GLint, GLuint>> textures;
};

/// Applies `state` as a draw would and reads back what its program then holds. Only the
/// types the game's stages use (floats, ints and their vectors, 2D samplers) are read; an
/// array or a matrix would not be drawn the same, and is reported.
Captured capture(engine::GLProgramState* state) {
    Captured captured;
    engine::GLProgram* program = state->getGLProgram();
    if (program == nullptr || !program->ensureLinked()) {
        return captured;
    }
    const GLuint name = program->getProgram();
    // `glUniform*` calls act on the current program, so it is bound before the state is applied;
    // the values are read back after that, when the program holds them.
    glUseProgram(name);
    state->apply(nullptr);
    GLint count = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char uniform[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name, static_cast<GLuint>(index), sizeof(uniform), &length, &size, &type,
                           uniform);
        const GLint location = glGetUniformLocation(name, uniform);
        // Built-in uniforms can be listed as active but have no location, so there is nothing to
        // read or to set for them.
        if (location < 0) {
            continue;
        }
        if (size != 1 || (!isFloatType(type) && !isIntType(type))) {
            std::fprintf(stderr, "bench: uniform %s of a type the raw loop does not copy\n",
                         uniform);
            continue;
        }
        Captured::Value value{uniform, type, {0, 0, 0, 0}, {0, 0, 0, 0}};
        if (isFloatType(type)) {
            glGetUniformfv(name, location, value.f);
        } else {
            glGetUniformiv(name, location, value.i);
        }
        // A sampler on unit 0 reads the quad's own texture, which is recorded separately. For
        // other units the binding has to be asked of the unit itself: a sampler holding 2 makes
        // GL_TEXTURE2 active, and the pair (2, texture name) is kept.
        if (type == GL_SAMPLER_2D && value.i[0] != 0) {
            GLint texture = 0;
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + value.i[0]));
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
            captured.textures.emplace_back(value.i[0], static_cast<GLuint>(texture));
        }
        captured.values.push_back(value);
    }
    // `glBindTexture` acts on the active unit, so unit 0 is made active again before other code
    // binds a texture.
    glActiveTexture(GL_TEXTURE0);
    // `record` compares these lists element by element to join quads. Ordering by name keeps two
    // captures comparable even if the driver lists the uniforms of two programs with the same
    // sources differently.
    std::sort(captured.values.begin(), captured.values.end(),
              [](const Captured::Value& a, const Captured::Value& b) { return a.name < b.name; });
    return captured;
}

/// Keeps what one visit submits, in world units, with the clip in force for each quad, and
/// what each quad's program state sets.
class Recorder : public engine::Renderer {
public:
    // The texture and program pointers are borrowed from the scene and are used by `record` right
    // after the visit. The capture is shared by the quads of one `drawQuads` call.
    struct Draw {
        engine::Quad quad;
        engine::Texture2D* texture;
        engine::GLProgram* program;
        std::shared_ptr<const Captured> captured;
        engine::BlendFunc blend;
    };

    // The whole world is the bottom entry of the clip stack, so `clips_.back()` is valid from here
    // on; this has to run before the scene is visited.
    void beginFrame(const engine::Rect& world) override {
        world_ = world;
        clips_.assign(1, world);
    }
    void endFrame() override {}
    void drawQuads(const engine::Quad* quads, std::size_t count, engine::Texture2D* texture,
                   engine::GLProgramState* state, const engine::BlendFunc& blend) override {
        if (targetDepth_ > 0) {
            return;  // drawn into a texture, not onto the frame
        }
        // The default state is put in before the loop, because both the capture and the stored
        // program are taken from it.
        if (state == nullptr) {
            state = engine::GLProgramState::getDefaultSpriteState();
        }
        std::shared_ptr<const Captured> captured;
        for (std::size_t i = 0; i < count; ++i) {
            if (overlaps(quads[i].getBounds(), clips_.back())) {
                // Reading a state back takes many driver queries, so it waits for the first quad
                // that shows and is done once per call. A call whose quads are all clipped away
                // costs none.
                if (!captured) {
                    captured = std::make_shared<Captured>(capture(state));
                }
                draws.push_back({quads[i], texture, state->getGLProgram(), captured, blend});
            }
        }
    }
    // Each entry is already cut by the one below it, so testing a quad against the top entry
    // covers all the nested clips.
    void pushClipRect(const engine::Rect& rect) override {
        clips_.push_back(intersect(clips_.back(), rect));
    }
    void popClipRect() override {
        // The world entry is kept even when there are more pops than pushes, since `drawQuads` and
        // `pushClipRect` read the top without checking.
        if (clips_.size() > 1) {
            clips_.pop_back();
        }
    }
    void beginRenderTarget(engine::Texture2D*, std::optional<engine::Color4F>) override {
        // A depth and not a flag, so that ending an inner target does not resume recording while
        // an outer one is still open.
        ++targetDepth_;
    }
    void endRenderTarget() override { --targetDepth_; }
    bool isDrawing() const override { return true; }

    // In submission order. Blended quads depend on what lies beneath them, so batching must not
    // reorder these.
    std::vector<Draw> draws;

private:
    engine::Rect world_;
    std::vector<engine::Rect> clips_;
    int targetDepth_ = 0;
};

}  // namespace

// The comparison is exact, with no tolerance, so the smallest difference counts as a change.
// Locations mean something within one program only, so callers compare values of the same program.
bool RawQuads::UniformValue::operator==(const UniformValue& other) const {
    return location == other.location && type == other.type && std::equal(f, f + 4, other.f) &&
           std::equal(i, i + 4, other.i);
}

// Needs the GL context to be current. Textures named by the batches belong to others and stay; of
// the textures, just the white one was made here.
RawQuads::~RawQuads() {
    for (const Program& program : programs_) {
        glDeleteProgram(program.name);
    }
    // Both buffers are created together in `prepare`, so one check stands for the two.
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    if (white_ != 0) {
        glDeleteTextures(1, &white_);
    }
}

// Finds a program by the full text of its two stages, or builds it. The result is an index, not a
// GL name, and it stays valid because the list only grows until the object is destroyed.
std::size_t RawQuads::programFor(const std::string& vertexSource,
                                 const std::string& fragmentSource) {
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        if (programs_[i].vertexSource == vertexSource &&
            programs_[i].fragmentSource == fragmentSource) {
            return i;
        }
    }
    Program program{vertexSource, fragmentSource, glCreateProgram()};
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource.c_str());
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
    glAttachShader(program.name, vertex);
    glAttachShader(program.name, fragment);
    // Attribute locations take effect at link time, so they are bound before `glLinkProgram`. The
    // numbers 0, 1 and 2 must match the ones `restoreState` uses for position, texture coordinates
    // and colour.
    glBindAttribLocation(program.name, 0, "a_position");
    glBindAttribLocation(program.name, 1, "a_texCoord");
    glBindAttribLocation(program.name, 2, "a_color");
    glLinkProgram(program.name);
    // An attached shader is merely marked for deletion here; GL frees it when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    // A program that failed to link is still stored, so the returned index exists and the same
    // sources are not compiled and reported again.
    if (linked != GL_TRUE) {
        std::fprintf(stderr, "bench: the raw loop's copy of a program does not link\n");
    }
    programs_.push_back(std::move(program));
    return programs_.size() - 1;
}

bool RawQuads::record(engine::Node* scene, const engine::Rect& world) {
    if (scene == nullptr) {
        return false;
    }
    // Quads without a texture sample this single white pixel, so the draw loop needs no second
    // path for them. It is made once and serves later recordings too.
    if (white_ == 0) {
        const std::uint32_t white = 0xffffffffu;
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
        // The default minification filter wants mipmaps, and without them the texture would count
        // as incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    Recorder recorder;
    recorder.beginFrame(world);
    scene->visit(recorder, engine::AffineTransform::IDENTITY, 0);
    recorder.endFrame();

    // The frame is replaced as a whole, while `programs_` is kept so that known shader pairs are
    // not built again.
    vertices_.clear();
    batches_.clear();
    // Maps the world to GL's -1 to 1 range, so the world needs a width and a height above zero.
    // With a world from x = 0 and 400 wide, kx is 0.005 and x = 100 lands at 100 * 0.005 - 1 =
    // -0.5.
    const float kx = 2.0f / world.size.width;
    const float ky = 2.0f / world.size.height;
    for (const Recorder::Draw& draw : recorder.draws) {
        Batch next;
        next.program =
            programFor(draw.program->getVertexSource(), draw.program->getFragmentSource());
        const GLuint own = programs_[next.program].name;
        for (const Captured::Value& value : draw.captured->values) {
            UniformValue copy;
            // A location belongs to one linked program, so the value is matched by name and gets
            // the location it has in the loop's own copy. A name with no location there is
            // dropped.
            copy.location = glGetUniformLocation(own, value.name.c_str());
            copy.type = value.type;
            std::copy(value.f, value.f + 4, copy.f);
            std::copy(value.i, value.i + 4, copy.i);
            if (copy.location >= 0) {
                next.uniforms.push_back(copy);
            }
        }
        next.extraTextures = draw.captured->textures;
        next.texture = draw.texture ? draw.texture->prepareGLTexture() : white_;
        next.blend = draw.blend;
        // Quads that share everything draw in one call, whichever node they came from.
        const bool joins = !batches_.empty() && batches_.back().program == next.program &&
                           batches_.back().texture == next.texture &&
                           batches_.back().blend == next.blend &&
                           batches_.back().extraTextures == next.extraTextures &&
                           batches_.back().uniforms == next.uniforms;
        if (!joins) {
            // Taken before this quad's corners are added: with 12 vertices stored, the new batch
            // starts at quad 3. Only the latest batch is tried for joining, as going further back
            // would change the drawing order.
            next.firstQuad = vertices_.size() / 4;
            batches_.push_back(std::move(next));
        }
        ++batches_.back().quadCount;
        // The order bottom left, bottom right, top left, top right is the one the index pattern in
        // `prepare` counts on.
        for (const engine::QuadVertex* v :
             {&draw.quad.bl, &draw.quad.br, &draw.quad.tl, &draw.quad.tr}) {
            vertices_.push_back({(v->position.x - world.getMinX()) * kx - 1.0f,
                                 (v->position.y - world.getMinY()) * ky - 1.0f, v->texCoord.x,
                                 v->texCoord.y, v->color.r, v->color.g, v->color.b, v->color.a});
        }
    }
    glUseProgram(0);
    return !batches_.empty();
}

// The changes are worked out by `prepare`, so this gives 0 between a `record` and the `prepare`
// that follows.
std::size_t RawQuads::getUniformUploadsPerFrame() const {
    std::size_t uploads = 0;
    for (const Batch& batch : batches_) {
        uploads += batch.changes.size();
    }
    return uploads;
}

// Sets the value in whichever program is current, so the caller binds the right one first. The
// type picks both the array and the number of components.
void RawQuads::send(const UniformValue& value) {
    switch (value.type) {
        case GL_FLOAT:
            glUniform1fv(value.location, 1, value.f);
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(value.location, 1, value.f);
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(value.location, 1, value.f);
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(value.location, 1, value.f);
            break;
        case GL_INT_VEC2:
            glUniform2iv(value.location, 1, value.i);
            break;
        case GL_INT_VEC3:
            glUniform3iv(value.location, 1, value.i);
            break;
        case GL_INT_VEC4:
            glUniform4iv(value.location, 1, value.i);
            break;
        default:  // int, bool, sampler
            glUniform1iv(value.location, 1, value.i);
            break;
    }
}

void RawQuads::prepare(int drawableWidth, int drawableHeight) {
    width_ = drawableWidth;
    height_ = drawableHeight;
    if (vertexBuffer_ == 0) {
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }
    // Frame after frame the same quads come in the same order: what a program holds when a
    // batch comes is what the batch before it (in the frame, or at the end of the last one)
    // left there, so each batch sends only what differs from that. The first frame finds
    // every program holding what the last frame leaves.
    std::vector<std::vector<UniformValue>> held(programs_.size());
    // Later batches overwrite earlier ones: for batches A1, B1, A2 the entry of program A ends up
    // with the values of A2, which is what the next frame will find.
    for (const Batch& batch : batches_) {
        held[batch.program] = batch.uniforms;
    }
    for (std::size_t p = 0; p < programs_.size(); ++p) {
        glUseProgram(programs_[p].name);
        for (const UniformValue& value : held[p]) {
            send(value);
        }
    }
    // For three batches of one program with a uniform at 1, 2 and 2, the program starts out
    // holding 2: the first sends 1, the second sends 2 and the third sends nothing. The frame ends
    // at 2 again, so the same lists hold for the next one.
    for (Batch& batch : batches_) {
        batch.changes.clear();
        std::vector<UniformValue>& holds = held[batch.program];
        for (const UniformValue& value : batch.uniforms) {
            auto it = std::find_if(holds.begin(), holds.end(), [&](const UniformValue& h) {
                return h.location == value.location;
            });
            // The program's last batch does not list this uniform, so nothing is known of its
            // value and it has to be sent.
            if (it == holds.end()) {
                holds.push_back(value);
                batch.changes.push_back(value);
            } else if (!(*it == value)) {
                *it = value;
                batch.changes.push_back(value);
            }
        }
    }

    const std::size_t quads = getQuadCount();
    // Indices are 16 bits wide, so they reach vertex 65535, the last corner of quad 16383: a frame
    // may hold up to 16384 quads.
    std::vector<GLushort> indices(quads * 6);
    for (std::size_t q = 0; q < quads; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        // Two triangles over four corners, sharing the edge from bottom right to top left. Quad 2
        // has base 8 and gives 8, 9, 10 and 10, 9, 11.
        const GLushort corners[6] = {base,
                                     static_cast<GLushort>(base + 1),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 1),
                                     static_cast<GLushort>(base + 3)};
        std::copy(corners, corners + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    restoreState();
}

// Covers state that `drawFrame` relies on but does not set itself. The buffers must exist, so it
// is of use only after `prepare`.
void RawQuads::restoreState() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // `glVertexAttribPointer` records the array buffer bound at that moment, so this bind has to
    // come before the layout calls.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Colours are stored as bytes and normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnable(GL_BLEND);
}

void RawQuads::drawFrame() {
    glViewport(0, 0, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Goes into the array buffer that `restoreState` left bound. The vertices are sent anew each
    // frame although they do not change, so that the upload is part of the measured cost.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Tracking starts afresh with each frame, since other drawing may have changed the bindings in
    // between. No program or generated texture is named 0, so the first batch binds its own.
    GLuint program = 0;
    constexpr GLint UNITS = 8;
    GLuint bound[UNITS] = {};
    engine::BlendFunc blend{0, 0};
    for (const Batch& batch : batches_) {
        if (programs_[batch.program].name != program) {
            program = programs_[batch.program].name;
            glUseProgram(program);
        }
        // These differences are right only if the batches before this one, back into the previous
        // frame, have been drawn in order. Skipping a batch would leave old values in the program.
        for (const UniformValue& value : batch.changes) {
            send(value);
        }
        for (const auto& [unit, texture] : batch.extraTextures) {
            // Unit 0 is left to the batch's main texture below, and the tracking array has room
            // for units up to 7.
            if (unit > 0 && unit < UNITS && bound[unit] != texture) {
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, texture);
                // The bind of the main texture further down expects unit 0 to be active.
                glActiveTexture(GL_TEXTURE0);
                bound[unit] = texture;
            }
        }
        if (batch.texture != bound[0]) {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            bound[0] = batch.texture;
        }
        if (batch.blend != blend) {
            glBlendFunc(batch.blend.src, batch.blend.dst);
            blend = batch.blend;
        }
        // With an index buffer bound, the last argument is an offset in bytes: a batch starting at
        // quad 3 begins at 3 * 6 * 2 = 36.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(GLushort)));
    }
}

// Uses the size given to `prepare` and has to run before the frame is presented, as the back
// buffer's content is not guaranteed after a swap.
engine::Image RawQuads::readFrame() const {
    engine::Image image(width_, height_);
    if (image.isEmpty()) {
        return image;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    // GL delivers the bottom row first.
    image.flipVertically();
    return image;
}

}  // namespace bench
