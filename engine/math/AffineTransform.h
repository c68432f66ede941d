#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
///
/// `concat(t1, t2)` is "t1, then t2", so a node's node-to-world transform is
/// concat(nodeToParent, parentToWorld).
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static const AffineTransform IDENTITY;

    Vec2 applyTo(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The axis-aligned box around the transformed rectangle.
    Rect applyTo(const Rect& r) const;

    /// Applies `first`, then `second`.
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& second);
    /// The inverse map; a singular transform (a zero scale) inverts to the identity.
    AffineTransform invert() const;

    static AffineTransform makeTranslation(float x, float y);
    static AffineTransform makeRotation(float clockwiseDegrees);
    static AffineTransform makeScale(float sx, float sy);

    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    bool operator!=(const AffineTransform& o) const { return !(*this == o); }
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
