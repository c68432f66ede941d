#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/GLProgram.h"

namespace engine {

class GLStateCache;
class Texture2D;

/// A program plus the uniform values one drawing node wants: what a sprite carries.
///
/// Values are kept by uniform name and applied every time a quad with this state is drawn
/// (the program sends only those its locations do not hold already, so many states can
/// share one program); names the program does not have are ignored. The names are looked
/// up once per link of the program, not per draw. A per-draw callback runs when its node
/// hands its quads to the renderer, on the main thread, so it can compute a value from the
/// node's current state (a lit sprite's light position in its own space); what it sets is
/// sent with that draw, however late the renderer makes it. A state with callbacks is never
/// batched with other quads: every quad gets its own call of the callbacks.
class GLProgramState : public Ref {
public:
    using UniformCallback = std::function<void(GLProgram*, Uniform*)>;

    /// One stored uniform value.
    struct UniformValue {
        enum class Type { FLOAT, INT, VEC2, VEC3, VEC4, TEXTURE };
        Type type = Type::FLOAT;
        float v[4] = {0, 0, 0, 0};
        int i = 0;  // the int value, or the texture unit
        RefPtr<Texture2D> texture;
    };

    static GLProgramState* create(GLProgram* program);
    /// A program state from two shader stages (a fresh program, not shared).
    static GLProgramState* createWithByteArrays(const char* vertexSource,
                                                const char* fragmentSource);
    /// The shared state of the standard sprite program; sprites that keep it batch together.
    static GLProgramState* getDefaultSpriteState();

    GLProgram* getGLProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    /// Binds `texture` to texture unit `unit` for this state's draws. Unit 0 belongs to the
    /// quad's own texture (`u_texture`), so extra textures use 1 and up.
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit);
    /// As above, on the next free unit (1, 2, … in order of first use of the name).
    void setUniformTexture(const std::string& name, Texture2D* texture);
    /// Installs (or, with an empty function, removes) the per-draw callback of `name`.
    void setUniformCallback(const std::string& name, UniformCallback callback);

    /// The stored value of `name`, or null when none was set.
    const UniformValue* getUniformValue(const std::string& name) const;
    /// The stored float of `name`, or `fallback` when none (or another type) was set.
    float getUniformFloat(const std::string& name, float fallback = 0.0f) const;
    bool hasUniformCallbacks() const { return !callbacks_.empty(); }

    /// Renderer side, with the program in use: sends every stored value, binds the extra
    /// textures (through `cache` when given, which then knows what is bound), then runs the
    /// callbacks.
    void apply(GLStateCache* cache = nullptr);
    /// The first half of `apply`: the stored values and the extra textures.
    void applyValues(GLStateCache* cache);
    /// Renderer side: runs the callbacks with the program recording what they set into
    /// `calls`, for the renderer to send with the draw (the program is linked first, which
    /// needs a current context; a program that does not build records nothing).
    void recordCallbacks(std::vector<GLProgram::UniformCall>& calls);

    ~GLProgramState() override;

protected:
    GLProgramState() = default;
    friend class Create;

private:
    /// A stored value with the location its name has in the linked program.
    struct ResolvedValue {
        GLint location;
        const UniformValue* value;
    };
    /// A callback with the uniform it is handed (location -1 when the program has none).
    struct ResolvedCallback {
        Uniform uniform;
        const UniformCallback* callback;
    };

    UniformValue& valueNamed(const std::string& name);
    /// Looks the names up again when the program was linked anew or a name came or went.
    void resolve();

    RefPtr<GLProgram> program_;
    // Ordered maps: values are sent, and callbacks run, in name order, the same each draw.
    // Their nodes stay put, so the resolved lists below may point into them.
    std::map<std::string, UniformValue> values_;
    std::map<std::string, UniformCallback> callbacks_;
    int nextTextureUnit_ = 1;
    std::vector<ResolvedValue> resolvedValues_;
    std::vector<ResolvedCallback> resolvedCallbacks_;
    std::uint32_t resolvedLink_ = 0;  // the program's link count the lists belong to
    bool namesChanged_ = true;
};

}  // namespace engine
