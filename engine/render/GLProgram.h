#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Uniform.h"

namespace engine {

/// A shader program built from vertex and fragment source.
///
/// Attributes are bound to fixed locations before linking (`a_position` 0, `a_texCoord` 1,
/// `a_color` 2), so every program accepts the renderer's one vertex layout.
///
/// GL work needs a current context, and the headless game has none; so a program made
/// without a context only keeps its sources and is compiled and linked the first time the
/// GL renderer uses it. With a context current, `createWithByteArrays` compiles and links at
/// once and a compile or link error gives null and a log line with the driver's info log.
///
/// Uniform values belong to the linked program, so the program remembers what it last sent
/// to each location and a setter that would send the same value again sends nothing. The
/// memory goes with every new link (and with the context).
class GLProgram : public Ref {
public:
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr GLuint VERTEX_ATTRIB_POSITION = 0;
    static constexpr GLuint VERTEX_ATTRIB_TEX_COORD = 1;
    static constexpr GLuint VERTEX_ATTRIB_COLOR = 2;
    /// The sampler of the quad's own texture; the renderer binds that texture to unit 0.
    static constexpr const char* UNIFORM_NAME_TEXTURE = "u_texture";

    /// The standard sprite vertex stage without a model-view-projection transform: the
    /// renderer sends positions already in clip space. Hands on `v_texCoord` and
    /// `v_fragmentColor`.
    static const char* const SPRITE_VERTEX_NO_MVP;
    /// The default sprite fragment stage: `u_texture` at `v_texCoord` times the vertex colour.
    static const char* const SPRITE_FRAGMENT;

    /// A program from the two stages; null (with a log line) when a context is current and
    /// compiling or linking fails.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    /// The engine's standard sprite program, shared by every plain sprite.
    static GLProgram* getDefaultSpriteProgram();
    /// The one program of these two stages for the whole process, made on first request and
    /// never released (like the standard one, it rebuilds itself in each new context), so
    /// every node drawn with the same stages shares one compile. Null, with a log line, when
    /// a context is current and the stages do not build; nothing is kept then.
    static GLProgram* getSharedProgram(const std::string& vertexSource,
                                       const std::string& fragmentSource);

    /// Takes new sources and, with a context current, compiles them. Any previous GL program
    /// is deleted first (or forgotten, after `reset`).
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    /// Links the compiled stages; with no context current it only records that a link is due.
    bool link();
    /// Reads the active uniforms' locations again (after a link).
    void updateUniforms();
    /// Forgets every GL handle without deleting it: the context that owned them is gone
    /// (event "event_renderer_recreated"). The sources stay, so the program can be rebuilt.
    void reset();

    /// Makes sure the program is compiled and linked in the current context (a program of an
    /// older context is built again); needs a current context. False when the sources do not
    /// build (logged once per build attempt).
    bool ensureLinked();
    bool isLinked() const { return program_ != 0; }
    GLuint getProgram() const { return program_; }
    /// Counts the links that succeeded: a program state that looked locations up under one
    /// value must look them up again under another.
    std::uint32_t getLinkCount() const { return linkCount_; }

    /// The uniform by name, or null when the linked program has no such active uniform.
    Uniform* getUniform(const std::string& name);
    GLint getUniformLocation(const std::string& name);
    /// The location of `u_texture`, looked up once per link (-1 when the program has none).
    GLint getTextureUniformLocation() const { return textureLocation_; }

    /// One value a setter was given while recording: sent later with `send`.
    struct UniformCall {
        GLint location = -1;
        int kind = 0;
        GLfloat f[4] = {0, 0, 0, 0};
        GLint i = 0;
    };

    /// Uniform setters for the per-draw callbacks, which run while the program is in use.
    /// A location of -1 (a uniform the driver optimised away) is ignored, and so is a value
    /// the location holds already. While recording, they add their value to the list instead.
    void setUniform1i(GLint location, GLint value);
    void setUniform1f(GLint location, GLfloat value);
    void setUniform2f(GLint location, GLfloat x, GLfloat y);
    void setUniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z);
    void setUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
    /// Until called again with null, the setters add to `calls` and send nothing: a draw held
    /// back keeps what its callbacks set when its node was visited.
    void setRecording(std::vector<UniformCall>* calls) { recording_ = calls; }
    /// Sends a recorded value as its setter would have (the program in use).
    void send(const UniformCall& call);
    /// How many uniform values were really sent to the driver, over the program's life.
    std::uint64_t getUniformUploads() const { return uniformUploads_; }

    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

    ~GLProgram() override;

protected:
    GLProgram() = default;
    friend class Create;

private:
    /// What a location was last given: its kind (0: nothing yet) and the value's bits.
    struct SentValue {
        int kind = 0;
        GLfloat f[4] = {0, 0, 0, 0};
        GLint i = 0;
    };

    bool compile();
    GLuint compileStage(GLenum kind, const std::string& source);
    void deleteHandles();
    /// The memory of `location`, or null when it is not one this program keeps (-1, or a
    /// driver's location far beyond its uniform count).
    SentValue* sentValue(GLint location);
    bool changes(GLint location, int kind, const GLfloat* f, GLint i);
    /// True when recording, having added the value to the list.
    bool recorded(GLint location, int kind, const GLfloat* f, GLint i);

    std::string vertexSource_;
    std::string fragmentSource_;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    GLuint program_ = 0;
    uint32_t generation_ = 0;  // GLContext generation the handles belong to
    bool linkDue_ = false;     // sources set, not yet linked (no context at the time)
    bool failed_ = false;      // these sources failed to build; do not retry every frame
    std::string infoLog_;
    std::unordered_map<std::string, Uniform> uniforms_;
    GLint textureLocation_ = -1;
    std::uint32_t linkCount_ = 0;
    std::vector<SentValue> sent_;  // by location
    std::uint64_t uniformUploads_ = 0;
    std::vector<UniformCall>* recording_ = nullptr;
};

}  // namespace engine
