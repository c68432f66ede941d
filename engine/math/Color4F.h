/*
 * Holds a colour as four independent floats, opaque white by default, and builds one from byte
 * colours by dividing by 255, so 51 becomes 0.2. Nothing clamps, so values outside 0–1 are kept as
 * given.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"

namespace engine {

/// A colour with alpha, float channels in 0–1 (particle colours, shader uniforms).
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float rIn, float gIn, float bIn, float aIn)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}
    // `aIn` is already a 0–1 fraction and is not divided, unlike the byte channels.
    constexpr explicit Color4F(const Color3B& c, float aIn = 1.0f)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(aIn) {}
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
