/*
 * Checks the 2D transform, rectangle and vector types against results small enough to work out by
 * hand. Transforms come from factory functions, are joined by concat and are applied to points or
 * rectangles, with a tolerance where rounding can creep in. The tests share no state, so their
 * order does not matter.
 */
#include "engine/math/AffineTransform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares each axis on its own within 0.0001, so a failure shows which coordinate is off.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransformTest, RotationIsClockwiseOnAYUpScreen) {
    const auto r = AffineTransform::makeRotation(90.0f);
    expectNear(r.applyTo(Vec2{1, 0}), Vec2{0, -1});
    expectNear(r.applyTo(Vec2{0, 1}), Vec2{1, 0});
}

// The order matters: scaling first takes (1, 1) through (2, 3) to (12, 23), while moving first
// takes it through (11, 21) to (22, 63).
TEST(AffineTransformTest, ConcatAppliesFirstThenSecond) {
    const auto scale = AffineTransform::makeScale(2, 3);
    const auto move = AffineTransform::makeTranslation(10, 20);
    expectNear(AffineTransform::concat(scale, move).applyTo(Vec2{1, 1}), Vec2{12, 23});
    expectNear(AffineTransform::concat(move, scale).applyTo(Vec2{1, 1}), Vec2{22, 63});
}

TEST(AffineTransformTest, InvertUndoesAndSingularGivesIdentity) {
    auto t = AffineTransform::concat(AffineTransform::makeScale(2, 0.5f),
                                     AffineTransform::makeRotation(33));
    t = AffineTransform::concat(t, AffineTransform::makeTranslation(-7, 4));
    const Vec2 p{3.5f, -2.25f};
    expectNear(t.invert().applyTo(t.applyTo(p)), p);
    // A scale of 0 loses the x coordinate, so no inverse exists and the identity is the agreed
    // result.
    EXPECT_EQ(AffineTransform::makeScale(0, 1).invert(), AffineTransform::IDENTITY);
}

// The corners (2, 0), (0, 2) and (2, 2) turn to (√2, −√2), (√2, √2) and (2√2, 0); the box spans
// these and the origin.
TEST(AffineTransformTest, RectThroughRotationIsTheEnclosingBox) {
    const Rect box = AffineTransform::makeRotation(45).applyTo(Rect{0, 0, 2, 2});
    const float half = std::sqrt(2.0f);
    EXPECT_NEAR(box.getMinX(), 0.0f, 1e-4f);
    EXPECT_NEAR(box.getMaxX(), 2 * half, 1e-4f);
    EXPECT_NEAR(box.getMinY(), -half, 1e-4f);
    EXPECT_NEAR(box.getMaxY(), half, 1e-4f);
}

TEST(RectTest, EdgesCountAsInsideAndTouchingRectsIntersect) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 30}));
    EXPECT_TRUE(r.intersectsRect({40, 60, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({41, 20, 5, 5}));
    EXPECT_FLOAT_EQ(r.getMidX(), 25);
    EXPECT_FLOAT_EQ(r.getMidY(), 40);
}

TEST(RectTest, AUnionHoldsBothAndOnlyAPositiveSizeHasArea) {
    const Rect a{10, 20, 30, 40};
    // x spans −5 to 40 and y spans 20 to 80, hence the size 45 × 60.
    EXPECT_EQ(a.unionWithRect({-5, 50, 10, 30}), (Rect{-5, 20, 45, 60}));
    EXPECT_EQ(a.unionWithRect({15, 25, 1, 1}), a);  // one inside the other
    EXPECT_TRUE(a.hasArea());
    EXPECT_FALSE((Rect{0, 0, 0, 5}).hasArea());
    EXPECT_FALSE((Rect{0, 0, 5, -1}).hasArea());
}

TEST(Vec2Test, NormalizingZeroStaysZero) {
    EXPECT_EQ(Vec2{}.getNormalized(), Vec2::ZERO);
    expectNear(Vec2{3, 4}.getNormalized(), Vec2{0.6f, 0.8f});
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5);
    EXPECT_FLOAT_EQ(Vec2(1, 2).distance({4, 6}), 5);
    EXPECT_FLOAT_EQ(Vec2(1, 2).dot({3, 4}), 11);
}

}  // namespace
}  // namespace engine
