#pragma once

#include <GLES2/gl2.h>

namespace engine {

/// The blend factors of a draw: result = src × source colour + dst × frame buffer colour.
struct BlendFunc {
    GLenum src;
    GLenum dst;

    /// Straight (not premultiplied) alpha: what our textures hold.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    /// Replaces the frame buffer: no blending.
    static const BlendFunc DISABLE;

    bool operator==(const BlendFunc& other) const = default;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};

}  // namespace engine
