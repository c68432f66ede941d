#include <gtest/gtest.h>

#include "../render/GLTestFixture.h"
#include "engine/base/EngineContext.h"
#include "engine/nodes/ScrollView.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;
using miravel::test::colourNear;
using miravel::test::makeQuad;

constexpr uint32_t BLACK = 0x000000ffu;
constexpr uint32_t BLUE = 0x0000ffffu;

/// Content that covers far more than the view: a blue quad over the whole window.
class Backdrop : public Node {
public:
    static Backdrop* create() {
        auto* node = new Backdrop();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t) override {
        Quad quad = makeQuad(-100, -100, 200, 200, Color4B{0, 0, 255, 255});
        for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            v->position = nodeToWorld.applyTo(v->position);
        }
        renderer.drawQuad(quad, nullptr, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
};

class ScrollViewGLTest : public miravel::test::GLTestFixture {
protected:
    void TearDown() override {
        EngineContext::getInstance().reset();
        GLTestFixture::TearDown();
    }
};

TEST_F(ScrollViewGLTest, ContentIsClippedToTheViewAndTheBarDrawnOverIt) {
    auto* view = ScrollView::create();
    view->setContentSize(Size{32, 32});
    view->setPosition(8, 8);  // world rectangle x 8…40, y 8…40
    view->setInnerContainerSize(Size{32, 64});
    view->addChild(Backdrop::create());
    view->setScrollBarEnabled(false);

    beginFrame();
    view->visit(renderer(), AffineTransform::IDENTITY, 0);
    renderer().endFrame();
    Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 8, 8), BLUE);
    EXPECT_EQ(pixelAt(frame, 39, 39), BLUE);
    EXPECT_EQ(pixelAt(frame, 7, 20), BLACK);
    EXPECT_EQ(pixelAt(frame, 40, 20), BLACK);
    EXPECT_EQ(pixelAt(frame, 20, 40), BLACK);
    EXPECT_EQ(pixelAt(frame, 20, 7), BLACK);

    // Half of the content shows, but the bar keeps its minimum length of 20: x 34…38,
    // y 20…40.
    view->setScrollBarEnabled(true);
    beginFrame();
    view->visit(renderer(), AffineTransform::IDENTITY, 0);
    renderer().endFrame();
    frame = capture();
    // Translucent white over blue (the frame buffer's alpha is not what is compared).
    EXPECT_TRUE(colourNear(pixelAt(frame, 36, 35) | 0xffu, 0x8c8cffffu, 2));
    EXPECT_TRUE(colourNear(pixelAt(frame, 36, 21) | 0xffu, 0x8c8cffffu, 2));
    EXPECT_EQ(pixelAt(frame, 36, 18), BLUE) << "below the bar";
    EXPECT_EQ(pixelAt(frame, 32, 35), BLUE) << "left of the bar";
}

}  // namespace
