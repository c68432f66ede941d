/*
 * Builds, combines and inverts 2D affine maps, and finds the box around a transformed rectangle.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}

// Rotation can make any corner the extreme one, so all four are mapped. A 2 by 1 box at the
// origin, turned 90 degrees clockwise, becomes x 0, y -2, width 1, height 2.
Rect AffineTransform::applyTo(const Rect& r) const {
    const Vec2 p1 = applyTo(Vec2{r.getMinX(), r.getMinY()});
    const Vec2 p2 = applyTo(Vec2{r.getMaxX(), r.getMinY()});
    const Vec2 p3 = applyTo(Vec2{r.getMinX(), r.getMaxY()});
    const Vec2 p4 = applyTo(Vec2{r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: scaling by 2 and then moving by 10 gives tx = 10, while moving first gives tx =
// 20.
AffineTransform AffineTransform::concat(const AffineTransform& t1, const AffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform AffineTransform::invert() const {
    const float det = a * d - b * c;
    // Also catches a determinant that overflowed or is NaN, which would spoil each field of the
    // result.
    if (det == 0.0f || !std::isfinite(det)) {
        return IDENTITY;
    }
    const float inv = 1.0f / det;
    // For scale 2 and tx 10, det is 4 and the inverse has scale 0.5 and tx -5, so 16 maps back to
    // 3.
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

AffineTransform AffineTransform::makeTranslation(float x, float y) {
    return {1.0f, 0.0f, 0.0f, 1.0f, x, y};
}

AffineTransform AffineTransform::makeRotation(float clockwiseDegrees) {
    // Clockwise on a y-up screen: (1, 0) turns towards (0, -1).
    const float r = clockwiseDegrees * kDegreesToRadians;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, -sn, sn, cs, 0.0f, 0.0f};
}

AffineTransform AffineTransform::makeScale(float sx, float sy) {
    return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f};
}

}  // namespace engine
