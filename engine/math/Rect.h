#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

/// An axis-aligned rectangle: origin at its bottom left, size towards +x and +y.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    /// Edges count as inside, so a touch on the border of a button hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// True when the rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    /// Whether the rectangle covers any area (a negative size covers none).
    constexpr bool hasArea() const { return size.width > 0.0f && size.height > 0.0f; }
    /// The smallest rectangle holding both this one and `r`.
    constexpr Rect unionWithRect(const Rect& r) const {
        const float minX = getMinX() < r.getMinX() ? getMinX() : r.getMinX();
        const float minY = getMinY() < r.getMinY() ? getMinY() : r.getMinY();
        const float maxX = getMaxX() > r.getMaxX() ? getMaxX() : r.getMaxX();
        const float maxY = getMaxY() > r.getMaxY() ? getMaxY() : r.getMaxY();
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }
    constexpr bool operator!=(const Rect& r) const { return !equals(r); }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
