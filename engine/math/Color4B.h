/*
 * Extends the three-channel colour with an alpha channel, as a plain value type usable in constant
 * expressions.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color3B.h"

namespace engine {

/// A colour with alpha, 8 bits per channel (vertex colours, clear colours).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    // The default is fully opaque, so a default-constructed colour equals WHITE.
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t rIn, std::uint8_t gIn, std::uint8_t bIn, std::uint8_t aIn)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}
    // Lets a named Color3B be reused at a chosen alpha.
    constexpr Color4B(const Color3B& c, std::uint8_t aIn) : r(c.r), g(c.g), b(c.b), a(aIn) {}

    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
// Opaque black: the alpha is 255, so this is not a transparent colour.
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

}  // namespace engine
