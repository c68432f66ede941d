/*
 * Draws a LayerColor into a renderer that records its quads, then checks corners, colour, texture
 * and blend mode. The layers are visited directly, with no running scene.
 */
#include "engine/scene/LayerColor.h"

#include <vector>

#include "SceneTestSupport.h"
#include "engine/render/NullRenderer.h"

namespace engine::testing {
namespace {

/// Keeps every quad it is handed.
class QuadRecorder : public NullRenderer {
public:
    void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState*,
                   const BlendFunc& blend) override {
        for (std::size_t i = 0; i < count; ++i) {
            // The parameter hides the member of the same name, hence this->.
            this->quads.push_back(quads[i]);
        }
        // Stays true once set, so one textured call among several is still caught.
        textured = textured || texture != nullptr;
        lastBlend = blend;
    }
    std::vector<Quad> quads;
    bool textured = false;
    // This is also the value the opaque test expects, so that test first asserts that a quad
    // arrived.
    BlendFunc lastBlend = BlendFunc::DISABLE;
};

using LayerColorTest = DirectorTest;

TEST_F(LayerColorTest, DrawsOneUntexturedQuadWithItsDisplayedColourAndOpacity) {
    auto* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    auto* layer = LayerColor::create(Color3B{10, 20, 30}, Size(100, 50));
    layer->setOpacity(255);
    parent->addChild(layer);
    QuadRecorder renderer;
    parent->visit(renderer, AffineTransform::IDENTITY, 0);
    ASSERT_EQ(renderer.quads.size(), 1u);
    const Quad& q = renderer.quads[0];
    EXPECT_EQ(q.bl.position, Vec2(10, 20));
    EXPECT_EQ(q.tr.position, Vec2(110, 70));
    // The parent's 128 cascades onto the layer's 255: 255 * 128 / 255 = 128.
    EXPECT_EQ(q.bl.color, (Color4B{10, 20, 30, 128}));
    EXPECT_FALSE(renderer.textured);
    EXPECT_EQ(renderer.lastBlend, BlendFunc::ALPHA_NON_PREMULTIPLIED);

    layer->setOpacity(0);
    renderer.quads.clear();
    parent->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_TRUE(renderer.quads.empty());
}

TEST_F(LayerColorTest, AnOpaqueLayerReplacesWhatIsUnderItWithoutBlending) {
    auto* layer = LayerColor::create(Color3B{10, 20, 30}, Size(100, 50));
    QuadRecorder renderer;
    layer->visit(renderer, AffineTransform::IDENTITY, 0);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_EQ(renderer.lastBlend, BlendFunc::DISABLE);
    // One step below opaque is already enough to need blending.
    layer->setOpacity(254);
    layer->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(renderer.lastBlend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace
}  // namespace engine::testing
