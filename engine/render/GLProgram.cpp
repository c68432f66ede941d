/*
 * Builds a shader program from two source texts and sends uniform values to it, skipping those a
 * location already holds. The sources stay until new ones are given, while the handles, the
 * uniform table and the sent values belong to one link in one context generation. With no context
 * current the build is put off, and ensureLinked does it later. Each setter goes first through
 * recorded, which may divert the value to a list, and then through changes, which compares it with
 * the last one sent.
 */
#include "engine/render/GLProgram.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

// The kinds a location can be given, each with its count of floats in the low three bits.
constexpr int KIND_INT = 8;
// The count is added on: three floats are 16 + 3 = 19, and 19 & 7 gives 3 back, while 8 & 7 is 0
// for an integer.
constexpr int KIND_FLOAT = 16;
// Drivers number locations from 0 up; a location beyond this is simply never remembered.
constexpr GLint MAX_REMEMBERED_LOCATIONS = 1024;

}  // namespace

// Positions pass through unchanged, so with w at 1 the viewport's edges lie at -1 and 1.
const char* const GLProgram::SPRITE_VERTEX_NO_MVP = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif

void main() {
    gl_Position = a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::SPRITE_FRAGMENT = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// An empty stage fails in the first step, even with no context. With both sources present and no
// context, both steps succeed without touching GL.
GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    return Create::object<GLProgram>([&](GLProgram* program) {
        return program->initWithByteArrays(vertexSource, fragmentSource) && program->link();
    });
}

GLProgram* GLProgram::getDefaultSpriteProgram() {
    // Never released: plain sprites share it for the whole process, across contexts (it
    // rebuilds itself in each new one).
    static GLProgram* program = [] {
        // The sources are set directly, so nothing is compiled here and the first call may come
        // before there is a context.
        auto* p = new GLProgram();
        p->vertexSource_ = SPRITE_VERTEX_NO_MVP;
        p->fragmentSource_ = SPRITE_FRAGMENT;
        p->linkDue_ = true;
        return p;
    }();
    return program;
}

GLProgram* GLProgram::getSharedProgram(const std::string& vertexSource,
                                       const std::string& fragmentSource) {
    // Never destroyed: the programs outlive every context and every engine reset, and must
    // not be torn down by static destruction after the GL driver is gone.
    static auto* programs = new std::map<std::pair<std::string, std::string>, GLProgram*>();
    // The whole texts are the key: stages that differ only in a space count as different programs.
    auto key = std::make_pair(vertexSource, fragmentSource);
    if (auto it = programs->find(key); it != programs->end()) {
        return it->second;
    }
    // With no context this gives an unbuilt program, which is kept; if its stages later fail to
    // build, the map still hands it out and its ensureLinked returns false.
    GLProgram* program = createWithByteArrays(vertexSource.c_str(), fragmentSource.c_str());
    if (!program) {
        return nullptr;  // logged; the next request tries again
    }
    // The map holds a bare pointer, so it needs a reference of its own to keep the program alive.
    program->retain();
    programs->emplace(std::move(key), program);
    return program;
}

GLProgram::~GLProgram() {
    deleteHandles();
}

// Ends with reset whether or not anything was deleted, so afterwards the program has no handles
// and failed_ is false. A caller reporting a failure must therefore set failed_ after this call.
void GLProgram::deleteHandles() {
    // Handles of an older context died with it; deleting them could hit a live object of
    // the current one that happens to have the same name.
    if (generation_ == GLContext::generation() && GLContext::isCurrent()) {
        if (program_) {
            glDeleteProgram(program_);
        }
        if (vertexShader_) {
            glDeleteShader(vertexShader_);
        }
        if (fragmentShader_) {
            glDeleteShader(fragmentShader_);
        }
        if (program_) {
            GLContext::noteObjectDeleted();  // its name may come back for another program
        }
    }
    reset();
}

void GLProgram::reset() {
    program_ = 0;
    vertexShader_ = 0;
    fragmentShader_ = 0;
    uniforms_.clear();
    textureLocation_ = -1;
    sent_.clear();
    linkDue_ = !vertexSource_.empty() || !fragmentSource_.empty();
    failed_ = false;
}

// Null counts as an empty source. True means either that both stages compiled or that no context
// was there to try them; linking is a separate step.
bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    // Copied first: a rebuild passes this program's own sources back in.
    std::string vertex = vertexSource ? vertexSource : "";
    std::string fragment = fragmentSource ? fragmentSource : "";
    deleteHandles();
    vertexSource_ = std::move(vertex);
    fragmentSource_ = std::move(fragment);
    infoLog_.clear();
    linkDue_ = true;
    // Checked before the context, so a missing stage is reported at once even where nothing can be
    // compiled.
    if (vertexSource_.empty() || fragmentSource_.empty()) {
        infoLog_ = "a shader stage has no source";
        engine::log("GLProgram: %s", infoLog_.c_str());
        failed_ = true;
        return false;
    }
    if (!GLContext::isCurrent()) {
        return true;  // built on first use by the GL renderer
    }
    return compile();
}

// Returns 0 on failure, with the shader deleted and the driver's message in infoLog_ behind the
// name of the stage.
GLuint GLProgram::compileStage(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    // The null length array tells GL that the text ends at its terminating zero.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero. At least one zero byte is kept, so a
        // driver with no message still yields a valid empty string.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        infoLog_ =
            std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.data();
        engine::log("GLProgram: cannot compile the %s", infoLog_.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::compile() {
    // Set before any handle is made: deleteHandles compares it, and with an old value a vertex
    // shader left over from a failed fragment stage would be forgotten instead of deleted.
    generation_ = GLContext::generation();
    vertexShader_ = compileStage(GL_VERTEX_SHADER, vertexSource_);
    // Skipped when the vertex stage failed, so infoLog_ keeps that first message.
    fragmentShader_ = vertexShader_ ? compileStage(GL_FRAGMENT_SHADER, fragmentSource_) : 0;
    if (!vertexShader_ || !fragmentShader_) {
        deleteHandles();
        // Has to follow deleteHandles, whose reset clears the flag.
        failed_ = true;
        linkDue_ = false;
        return false;
    }
    return true;
}

bool GLProgram::link() {
    if (failed_) {
        return false;
    }
    // Reports success though nothing is linked; isLinked stays false until ensureLinked runs with
    // a context.
    if (!GLContext::isCurrent()) {
        linkDue_ = true;
        return true;
    }
    // The stages are absent when the sources were set without a context, or when reset has dropped
    // them.
    if (!vertexShader_ || !fragmentShader_) {
        if (!compile()) {
            return false;
        }
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    // Attribute bindings take effect only at the next link, so they must come before
    // glLinkProgram.
    glBindAttribLocation(program_, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program_, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glBindAttribLocation(program_, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        infoLog_ = std::string("link: ") + log.data();
        engine::log("GLProgram: cannot link: %s", log.data());
        deleteHandles();
        failed_ = true;
        linkDue_ = false;
        return false;
    }
    // The stages are no longer needed once linked.
    glDetachShader(program_, vertexShader_);
    glDetachShader(program_, fragmentShader_);
    // Deleting a shader that is still attached only marks it, so the detaching comes first and the
    // shaders go now rather than with the program.
    glDeleteShader(vertexShader_);
    glDeleteShader(fragmentShader_);
    vertexShader_ = 0;
    fragmentShader_ = 0;
    linkDue_ = false;
    infoLog_.clear();
    updateUniforms();
    // Counted only after the uniform table is filled, and not for a failed link. GLProgramState
    // compares this number to know when its looked-up locations are stale.
    ++linkCount_;
    return true;
}

// Also empties the memory of sent values: a fresh link starts with its own uniform values, so an
// old entry would wrongly suppress a needed upload.
void GLProgram::updateUniforms() {
    uniforms_.clear();
    textureLocation_ = -1;
    sent_.clear();
    if (!program_ || !GLContext::isCurrent()) {
        return;
    }
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    GLint maxLength = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        Uniform u;
        GLsizei length = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()),
                           &length, &u.size, &u.type, name.data());
        // The length leaves out the terminating zero, so the name is cut exactly there and not at
        // what a longer earlier name left in the buffer.
        u.name.assign(name.data(), static_cast<size_t>(length));
        // Arrays are reported as "name[0]"; they are looked up by their bare name.
        if (auto bracket = u.name.find('['); bracket != std::string::npos) {
            u.name.resize(bracket);
        }
        // For an array the bare name gives the location of its first element.
        u.location = glGetUniformLocation(program_, u.name.c_str());
        uniforms_[u.name] = u;
    }
    GLint highest = -1;
    for (const auto& [name, u] : uniforms_) {
        // An array is counted as taking consecutive locations: size 4 at location 3 reaches 3 + 4
        // - 1 = 6, so sent_ needs 7 entries. With no uniforms highest stays -1 and sent_ is empty.
        highest = std::max(highest, u.location + std::max(u.size, 1) - 1);
    }
    sent_.assign(static_cast<std::size_t>(std::min(highest + 1, MAX_REMEMBERED_LOCATIONS)), {});
    textureLocation_ = getUniformLocation(UNIFORM_NAME_TEXTURE);
}

GLProgram::SentValue* GLProgram::sentValue(GLint location) {
    if (location < 0 || static_cast<std::size_t>(location) >= sent_.size()) {
        return nullptr;
    }
    return &sent_[static_cast<std::size_t>(location)];
}

// Tells a setter whether to call GL. It stores the value and counts the upload before returning
// true, so the caller must then really send it. A location without memory counts as changed every
// time, and a change of kind alone is enough to send.
bool GLProgram::changes(GLint location, int kind, const GLfloat* f, GLint i) {
    if (location < 0) {
        return false;
    }
    const auto floats = static_cast<std::size_t>(kind & 7);
    if (SentValue* sent = sentValue(location)) {
        // Bit for bit: a value that reads the same but is not (-0 and 0, a NaN) is sent.
        if (sent->kind == kind && sent->i == i &&
            (floats == 0 || std::memcmp(sent->f, f, sizeof(GLfloat) * floats) == 0)) {
            return false;
        }
        sent->kind = kind;
        sent->i = i;
        if (floats > 0) {
            std::memcpy(sent->f, f, sizeof(GLfloat) * floats);
        }
    }
    ++uniformUploads_;
    return true;
}

bool GLProgram::ensureLinked() {
    if (!GLContext::isCurrent()) {
        return false;
    }
    // Comes before the program_ test, since a handle from an older context is also non-zero and
    // would pass for a linked program.
    if ((program_ || vertexShader_ || fragmentShader_) && generation_ != GLContext::generation()) {
        reset();  // built in a context that no longer exists
    }
    if (program_) {
        return true;
    }
    // A failed build leaves no handles, so without this flag every call would compile the same
    // broken sources again.
    if (failed_) {
        return false;
    }
    return link();
}

Uniform* GLProgram::getUniform(const std::string& name) {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

GLint GLProgram::getUniformLocation(const std::string& name) {
    const Uniform* u = getUniform(name);
    return u ? u->location : -1;
}

// Runs ahead of changes, so a recorded value leaves the sent memory and the upload count alone; it
// is compared only when send replays it. A location of -1 is recorded too and dropped then.
bool GLProgram::recorded(GLint location, int kind, const GLfloat* f, GLint i) {
    if (recording_ == nullptr) {
        return false;
    }
    UniformCall call;
    call.location = location;
    call.kind = kind;
    call.i = i;
    // Copies 18 - 16 = 2 floats for a pair. For an integer 8 - 16 is negative, so the loop does
    // not run and the null f is not read.
    for (int n = 0; n < kind - KIND_FLOAT; ++n) {
        call.f[n] = f[n];
    }
    recording_->push_back(call);
    return true;
}

// Goes back through the setters, so repeated values are still skipped. Recording must be off, or
// the call would only be added to the list again.
void GLProgram::send(const UniformCall& call) {
    switch (call.kind) {
        case KIND_INT:
            setUniform1i(call.location, call.i);
            break;
        case KIND_FLOAT + 1:
            setUniform1f(call.location, call.f[0]);
            break;
        case KIND_FLOAT + 2:
            setUniform2f(call.location, call.f[0], call.f[1]);
            break;
        case KIND_FLOAT + 3:
            setUniform3f(call.location, call.f[0], call.f[1], call.f[2]);
            break;
        case KIND_FLOAT + 4:
            setUniform4f(call.location, call.f[0], call.f[1], call.f[2], call.f[3]);
            break;
        default:
            break;  // never recorded
    }
}

// All five setters share this order: recorded, then changes, then GL. The glUniform calls act on
// the program in use, so this one must be in use unless it is recording.
void GLProgram::setUniform1i(GLint location, GLint value) {
    if (!recorded(location, KIND_INT, nullptr, value) &&
        changes(location, KIND_INT, nullptr, value)) {
        glUniform1i(location, value);
    }
}

void GLProgram::setUniform1f(GLint location, GLfloat value) {
    const GLfloat f[1] = {value};
    if (!recorded(location, KIND_FLOAT + 1, f, 0) && changes(location, KIND_FLOAT + 1, f, 0)) {
        glUniform1f(location, value);
    }
}

void GLProgram::setUniform2f(GLint location, GLfloat x, GLfloat y) {
    const GLfloat f[2] = {x, y};
    if (!recorded(location, KIND_FLOAT + 2, f, 0) && changes(location, KIND_FLOAT + 2, f, 0)) {
        glUniform2f(location, x, y);
    }
}

void GLProgram::setUniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z) {
    const GLfloat f[3] = {x, y, z};
    if (!recorded(location, KIND_FLOAT + 3, f, 0) && changes(location, KIND_FLOAT + 3, f, 0)) {
        glUniform3f(location, x, y, z);
    }
}

void GLProgram::setUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    const GLfloat f[4] = {x, y, z, w};
    if (!recorded(location, KIND_FLOAT + 4, f, 0) && changes(location, KIND_FLOAT + 4, f, 0)) {
        glUniform4f(location, x, y, z, w);
    }
}

}  // namespace engine
