/*
 * Two helpers that draw a node's subtree into a test renderer and inspect the result. One compares
 * the recorded quads with the node's declared draw bounds, and the other counts the quads left
 * after culling. Both start the visit from the parent's world transform, or from identity for a
 * node without a parent, so a node is drawn where it stands in its scene.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/AffineTransform.h"
#include "engine/nodes/RecordingRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Node.h"

namespace widget_test {

/// Success when the node promised a box to draw in and every quad its subtree submits, drawn
/// where the node stands in its scene, lies inside that box.
inline ::testing::AssertionResult drawsInsideItsPromise(engine::Node& node) {
    const engine::Rect& promise = node.getDrawBounds();
    if (!promise.hasArea()) {
        return ::testing::AssertionFailure() << "the node promised no box";
    }
    const engine::AffineTransform parentToWorld = node.getParent()
                                                      ? node.getParent()->getNodeToWorldTransform()
                                                      : engine::AffineTransform::IDENTITY;
    // The promised box is in the node's own coordinates. It passes through the node's transform
    // and then the parent's, so that it can be compared with the recorded quads.
    const engine::Rect box =
        engine::AffineTransform::concat(node.getNodeToParentTransform(), parentToWorld)
            .applyTo(promise);
    miravel::test::RecordingRenderer renderer;
    node.visit(renderer, parentToWorld, 0);
    // Without this check a node that draws nothing would pass, since there would be no quad to
    // fall outside the box.
    if (renderer.draws.empty()) {
        return ::testing::AssertionFailure() << "the node drew nothing";
    }
    // Absorbs float error from the transforms: with a right edge at 100, a quad reaching 100.0005
    // passes and one reaching 100.01 fails.
    constexpr float ROUNDING = 1e-3f;
    for (const auto& draw : renderer.draws) {
        const engine::Rect quad = draw.quad.getBounds();
        if (quad.getMinX() < box.getMinX() - ROUNDING ||
            quad.getMinY() < box.getMinY() - ROUNDING ||
            quad.getMaxX() > box.getMaxX() + ROUNDING ||
            quad.getMaxY() > box.getMaxY() + ROUNDING) {
            return ::testing::AssertionFailure()
                   << "a quad at (" << quad.getMinX() << ", " << quad.getMinY() << ")–("
                   << quad.getMaxX() << ", " << quad.getMaxY() << ") leaves the box ("
                   << box.getMinX() << ", " << box.getMinY() << ")–(" << box.getMaxX() << ", "
                   << box.getMaxY() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

/// The quads the node's subtree submits to a 450 × 800 frame that culls what it cannot show.
inline std::size_t quadsShownInFrame(engine::Node& node) {
    const engine::AffineTransform parentToWorld = node.getParent()
                                                      ? node.getParent()->getNodeToWorldTransform()
                                                      : engine::AffineTransform::IDENTITY;
    engine::NullRenderer renderer;
    // The frame size has to be known before the visit, as culling depends on it; the count is read
    // once the frame has ended.
    renderer.beginFrame(engine::Size{450.0f, 800.0f});
    node.visit(renderer, parentToWorld, 0);
    renderer.endFrame();
    return renderer.getStats().quads;
}

}  // namespace widget_test
