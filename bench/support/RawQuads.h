#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"

namespace engine {
class Node;
}

namespace bench {

/// The baseline of the frame benchmarks: the pixels of one frame of the game, drawn by a
/// plain GLES2 loop without a scene graph. What a hand-written renderer of the same picture
/// would cost.
///
/// Every quad the frame shows is kept with its texture, blend and shader stages. Each pair of
/// stages is compiled once, into a program of the loop's own (the game's programs and what
/// they hold are left alone). A quad of a program state with uniforms of its own (a lit gem)
/// keeps the values they had when the game applied that state, read back from the driver,
/// and the extra textures it bound. Every vertex is uploaded in one go; program, textures,
/// blend and each uniform are set only when they change from the quad drawn before, so quads
/// that share everything draw in one call and a lit gem sends only what differs from the gem
/// before it.
class RawQuads {
public:
    RawQuads() = default;
    ~RawQuads();
    RawQuads(const RawQuads&) = delete;
    RawQuads& operator=(const RawQuads&) = delete;

    /// Takes the quads `scene` submits in one visit over `world` (the textures must be
    /// uploaded already: the game has drawn them). Quads wholly outside the frame or their
    /// clip, and quads of no area, show nothing and are left out. Needs the GL context,
    /// outside a frame.
    bool record(engine::Node* scene, const engine::Rect& world);
    /// Sets buffers and vertex layout once, for the frames that follow.
    void prepare(int drawableWidth, int drawableHeight);
    /// Binds again what `prepare` set that other drawing in the context changes (frame
    /// buffer, scissor, active unit, buffers, vertex layout, blending): for frames taken in
    /// turn with the game's.
    void restoreState();
    /// One frame: clear, upload, draw; not presented.
    void drawFrame();
    /// The pixels drawn so far, rows top to bottom (as the renderer's `captureFrame`).
    engine::Image readFrame() const;

    std::size_t getQuadCount() const { return vertices_.size() / 4; }
    std::size_t getBatchCount() const { return batches_.size(); }
    std::size_t getProgramCount() const { return programs_.size(); }
    /// Uniform values one frame sends.
    std::size_t getUniformUploadsPerFrame() const;

private:
    struct Vertex {
        GLfloat x, y, u, v;
        GLubyte r, g, b, a;
    };
    /// A uniform's value, for the loop's own program.
    struct UniformValue {
        GLint location = -1;
        GLenum type = GL_FLOAT;
        GLfloat f[4] = {0, 0, 0, 0};
        GLint i[4] = {0, 0, 0, 0};
        bool operator==(const UniformValue& other) const;
    };
    struct Program {
        std::string vertexSource;
        std::string fragmentSource;
        GLuint name = 0;
    };
    struct Batch {
        std::size_t program = 0;
        GLuint texture = 0;
        std::vector<std::pair<GLint, GLuint>> extraTextures;  // unit, texture
        engine::BlendFunc blend = engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
        std::vector<UniformValue> uniforms;  // every value the state sets
        std::vector<UniformValue> changes;   // what differs from the program's last draw
        const void* state = nullptr;         // null: batches with its like
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
    };

    std::size_t programFor(const std::string& vertexSource, const std::string& fragmentSource);
    static void send(const UniformValue& value);

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Program> programs_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint white_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace bench
