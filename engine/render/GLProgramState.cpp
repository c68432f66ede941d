/*
 * Keeps uniform values and callbacks by name for one program and hands them to it at each draw.
 * Setters only store; resolve turns the names into locations, and does so again only when a name
 * was added or removed or the program was linked anew. A draw either calls apply, which sends the
 * values and then runs the callbacks, or is held back: recordCallbacks then collects what the
 * callbacks set, and applyValues sends the stored values. Both sending paths need the program
 * linked and in use.
 */
#include "engine/render/GLProgramState.h"

#include "engine/base/Create.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) {
        return nullptr;
    }
    return Create::object<GLProgramState>([program](GLProgramState* state) {
        state->program_ = program;
        return true;
    });
}

GLProgramState* GLProgramState::createWithByteArrays(const char* vertexSource,
                                                     const char* fragmentSource) {
    // A failed build arrives in create as null and comes out as null.
    return create(GLProgram::createWithByteArrays(vertexSource, fragmentSource));
}

GLProgramState* GLProgramState::getDefaultSpriteState() {
    // Lives as long as the process, like the program it holds.
    static GLProgramState* state = [] {
        auto* s = new GLProgramState();
        s->program_ = GLProgram::getDefaultSpriteProgram();
        return s;
    }();
    return state;
}

GLProgramState::~GLProgramState() = default;

// Only a new name asks for another resolve. Overwriting a value writes into the entry that the
// resolved list already points to, so the next draw sees it without a lookup.
GLProgramState::UniformValue& GLProgramState::valueNamed(const std::string& name) {
    const auto [it, inserted] = values_.try_emplace(name);
    namesChanged_ = namesChanged_ || inserted;
    return it->second;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    UniformValue& u = valueNamed(name);
    // Clearing first leaves nothing of an earlier type behind, such as a texture once set under
    // this name.
    u = {};
    u.type = UniformValue::Type::FLOAT;
    u.v[0] = value;
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    UniformValue& u = valueNamed(name);
    u = {};
    u.type = UniformValue::Type::INT;
    u.i = value;
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    UniformValue& u = valueNamed(name);
    u = {};
    u.type = UniformValue::Type::VEC2;
    u.v[0] = value.x;
    u.v[1] = value.y;
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    UniformValue& u = valueNamed(name);
    u = {};
    u.type = UniformValue::Type::VEC3;
    u.v[0] = value.x;
    u.v[1] = value.y;
    u.v[2] = value.z;
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    UniformValue& u = valueNamed(name);
    u = {};
    u.type = UniformValue::Type::VEC4;
    u.v[0] = x;
    u.v[1] = y;
    u.v[2] = z;
    u.v[3] = w;
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    UniformValue& u = valueNamed(name);
    u = {};
    u.type = UniformValue::Type::TEXTURE;
    // Unit 0 belongs to the quad's own texture, so 0 or less becomes 1.
    u.i = unit < 1 ? 1 : unit;
    u.texture = texture;
    // Stays above every unit given so far: a texture on unit 3 makes the next automatic one 4. It
    // does not go down when a name changes its type.
    if (u.i >= nextTextureUnit_) {
        nextTextureUnit_ = u.i + 1;
    }
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    auto it = values_.find(name);
    if (it != values_.end() && it->second.type == UniformValue::Type::TEXTURE) {
        setUniformTexture(name, texture, it->second.i);  // keeps its unit
    } else {
        setUniformTexture(name, texture, nextTextureUnit_);
    }
}

void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    if (callback) {
        // Replacing a callback under a known name needs no new resolve, as the resolved list
        // points to the stored function and not to a copy.
        const bool inserted = callbacks_.insert_or_assign(name, std::move(callback)).second;
        namesChanged_ = namesChanged_ || inserted;
    } else if (callbacks_.erase(name) > 0) {
        // The resolved list still points to the erased function, so it must be rebuilt before
        // callbacks run again.
        namesChanged_ = true;
    }
}

const GLProgramState::UniformValue* GLProgramState::getUniformValue(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// A value stored as another type, even an integer, also gives the fallback.
float GLProgramState::getUniformFloat(const std::string& name, float fallback) const {
    const UniformValue* u = getUniformValue(name);
    return u && u->type == UniformValue::Type::FLOAT ? u->v[0] : fallback;
}

void GLProgramState::resolve() {
    GLProgram* program = program_.get();
    // A program rebuilt in a new context goes, say, from link count 1 to 2; its locations may
    // differ, so the old ones are dropped although no name changed.
    if (!namesChanged_ && resolvedLink_ == program->getLinkCount()) {
        return;
    }
    resolvedValues_.clear();
    for (const auto& [name, value] : values_) {
        // A name the program does not have gets location -1, which the setters ignore. The pointer
        // refers to the entry in values_, so later changes to the value are picked up.
        resolvedValues_.push_back({program->getUniformLocation(name), &value});
    }
    resolvedCallbacks_.clear();
    for (const auto& [name, callback] : callbacks_) {
        const Uniform* uniform = program->getUniform(name);
        // A uniform the driver optimised away still gets its callback, with location -1,
        // which every setter ignores: the callback may count on running each draw.
        resolvedCallbacks_.push_back({uniform ? *uniform : Uniform{name, -1, 0, 0}, &callback});
    }
    resolvedLink_ = program->getLinkCount();
    namesChanged_ = false;
}

// Callbacks run after the stored values, so a callback that sets the same uniform wins. The
// callback list is already up to date here, because applyValues calls resolve.
void GLProgramState::apply(GLStateCache* cache) {
    applyValues(cache);
    for (ResolvedCallback& resolved : resolvedCallbacks_) {
        (*resolved.callback)(program_.get(), &resolved.uniform);
    }
}

// Stored values are not recorded, only what the callbacks set. With no callbacks or a program that
// cannot be linked, calls is left as it was. Linking comes before resolve, so that the callbacks
// get real locations.
void GLProgramState::recordCallbacks(std::vector<GLProgram::UniformCall>& calls) {
    GLProgram* program = program_.get();
    if (callbacks_.empty() || !program || !program->ensureLinked()) {
        return;
    }
    resolve();
    program->setRecording(&calls);
    for (ResolvedCallback& resolved : resolvedCallbacks_) {
        (*resolved.callback)(program, &resolved.uniform);
    }
    // Without this the program's later setters would go on filling the caller's list instead of
    // reaching GL.
    program->setRecording(nullptr);
}

void GLProgramState::applyValues(GLStateCache* cache) {
    GLProgram* program = program_.get();
    resolve();
    for (const ResolvedValue& resolved : resolvedValues_) {
        const UniformValue& value = *resolved.value;
        const GLint location = resolved.location;
        switch (value.type) {
            case UniformValue::Type::FLOAT:
                program->setUniform1f(location, value.v[0]);
                break;
            case UniformValue::Type::INT:
                program->setUniform1i(location, value.i);
                break;
            case UniformValue::Type::VEC2:
                program->setUniform2f(location, value.v[0], value.v[1]);
                break;
            case UniformValue::Type::VEC3:
                program->setUniform3f(location, value.v[0], value.v[1], value.v[2]);
                break;
            case UniformValue::Type::VEC4:
                program->setUniform4f(location, value.v[0], value.v[1], value.v[2], value.v[3]);
                break;
            case UniformValue::Type::TEXTURE: {
                // A texture that cannot be had leaves the unit empty: the shader samples
                // black, which is better than dropping the sprite.
                // An upload binds the texture on the active unit, which must be its own,
                // not unit 0 holding the quad's texture.
                if (cache) {
                    const GLuint name =
                        value.texture ? cache->prepareTexture(*value.texture, value.i) : 0;
                    cache->bindTexture(value.i, name);
                } else {
                    // With no cache the unit is selected first, so that an upload and the bind
                    // both land on it; unit 0 is made active again afterwards for code that binds
                    // the quad's texture.
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(value.i));
                    const GLuint name = value.texture ? value.texture->prepareGLTexture() : 0;
                    glBindTexture(GL_TEXTURE_2D, name);
                    glActiveTexture(GL_TEXTURE0);
                }
                // A sampler uniform takes the number of the unit, not the texture's name, so
                // swapping the texture on the same unit sends no new uniform value.
                program->setUniform1i(location, value.i);
                break;
            }
        }
    }
}

}  // namespace engine
