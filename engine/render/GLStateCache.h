#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>

#include "engine/render/BlendFunc.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Texture2D;

/// What the GL renderer last set in its context, so that a draw sends only what changed:
/// the program in use, the texture of each unit, blending, the buffers and the vertex layout.
///
/// `invalidate` forgets everything; the renderer calls it at the start of every frame (other
/// code may have touched the context in between) and after anything of its own that binds
/// behind the cache's back. A deleted texture or program may give its name to a new one, so
/// the cache also forgets everything when it sees that something was deleted. Every change
/// it does send is counted in the stats it was given.
class GLStateCache {
public:
    static constexpr int TEXTURE_UNITS = 8;

    explicit GLStateCache(RenderStats& stats) : stats_(stats) {}

    void invalidate();

    void useProgram(GLuint program);
    /// Makes `unit` the active texture unit: where an upload binds its texture.
    void activeTexture(int unit);
    /// `texture`'s GL name, for binding on `unit`. A texture not uploaded yet (or whose
    /// parameters changed) is prepared with `unit` made active, since the upload binds it on
    /// the active unit; one in place needs no GL call. 0 when it cannot be had.
    GLuint prepareTexture(Texture2D& texture, int unit);
    /// Binds `texture` on `unit`. The unit is made active only when something is bound: a
    /// draw whose textures are all in place sends nothing (switching units makes the driver
    /// check the texture state again on its next draw).
    void bindTexture(int unit, GLuint texture);
    /// Something bound a texture on the active unit without the cache (an upload, a frame
    /// buffer made for a render target).
    void forgetActiveTexture();
    /// A colour blend of `BlendFunc::DISABLE` turns blending off; anything else turns it on
    /// with its factors for colour and `alpha`'s for the alpha channel.
    void setBlend(const BlendFunc& colour, const BlendFunc& alpha);
    void bindBuffers(GLuint arrayBuffer, GLuint elementBuffer);
    /// True once after each `invalidate`: the vertex layout must be set (the pointers keep
    /// pointing into the bound buffer however often its data is replaced).
    bool takeVertexLayoutDue();

private:
    static constexpr GLuint UNKNOWN = ~GLuint{0};

    void checkDeletions();

    RenderStats& stats_;
    std::uint64_t deletionsSeen_ = 0;
    GLuint program_ = UNKNOWN;
    int activeUnit_ = -1;
    std::array<GLuint, TEXTURE_UNITS> textures_{};
    bool blendEnabledKnown_ = false;
    bool blendEnabled_ = false;
    bool blendFuncKnown_ = false;
    BlendFunc blendColour_{0, 0};
    BlendFunc blendAlpha_{0, 0};
    GLuint arrayBuffer_ = UNKNOWN;
    GLuint elementBuffer_ = UNKNOWN;
    bool layoutDue_ = true;
};

}  // namespace engine
