#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "../../engine/render/GLTestFixture.h"
#include "effects/ShaderNode.h"
#include "effects/ShaderStorage.h"
#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"

using miravel::test::colourNear;

namespace {

constexpr uint32_t LEFT = 0xc86432ffu;   // (200, 100, 50)
constexpr uint32_t RIGHT = 0x1ec850ffu;  // (30, 200, 80)

uint32_t expectedGrey(uint32_t rgba, float step) {
    const double c[3] = {double((rgba >> 24) & 0xff), double((rgba >> 16) & 0xff),
                         double((rgba >> 8) & 0xff)};
    const double y = 0.21 * c[0] + 0.72 * c[1] + 0.07 * c[2];
    uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        result |= uint32_t(std::lround(c[i] + (y - c[i]) * step)) << (24 - 8 * i);
    }
    return result | (rgba & 0xffu);
}

class GrayscaleGLTest : public miravel::test::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        renderer().setClearColor({0.0f, 0.0f, 0.0f, 1.0f});
        handRendererToDirector();  // render textures draw through the director's renderer
        engine::Image picture(16, 16, LEFT);
        for (int y = 0; y < 16; ++y) {
            for (int x = 8; x < 16; ++x) {
                picture.setPixel(x, y, RIGHT);
            }
        }
        node = ShaderNode::create(ShaderStorage::GRAYSCALE);
        ASSERT_NE(node, nullptr);
        engine::Sprite* child = engine::Sprite::createWithTexture(
            engine::Texture2D::createWithImage(std::move(picture)));
        child->setAnchorPoint({0.0f, 0.0f});
        child->setPosition(8.0f, 8.0f);
        node->addChild(child);
    }

    void TearDown() override {
        node = nullptr;
        engine::Director::getInstance()->setOpenGLView(nullptr);
        GLTestFixture::TearDown();
    }

    engine::Image draw() {
        beginFrame();
        node->visit(renderer(), engine::AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
    }

    /// A sprite of one colour (0xRRGGBBAA) covering (x, y)–(x + w, y + h).
    static engine::Sprite* patch(uint32_t rgba, float x, float y, float w, float h) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            engine::Texture2D::createWithImage(engine::Image(4, 4, rgba)));
        sprite->setAnchorPoint({0.0f, 0.0f});
        sprite->setPosition(x, y);
        sprite->setScaleX(w / 4.0f);
        sprite->setScaleY(h / 4.0f);
        return sprite;
    }

    engine::RefPtr<ShaderNode> node;
};

TEST_F(GrayscaleGLTest, TheCapturedPictureMixesTowardsItsLuminanceByTheStep) {
    node->setActive(true);
    for (float step : {0.0f, 0.5f, 1.0f}) {
        node->getRenderSprite()->getGLProgramState()->setUniformFloat("u_step", step);
        const engine::Image image = draw();
        ASSERT_FALSE(image.isEmpty());
        EXPECT_TRUE(colourNear(pixelAt(image, 10, 12), expectedGrey(LEFT, step), 2)) << step;
        EXPECT_TRUE(colourNear(pixelAt(image, 20, 12), expectedGrey(RIGHT, step), 2)) << step;
        // Outside the child the cleared capture is transparent: the background shows.
        EXPECT_TRUE(colourNear(pixelAt(image, 40, 40), 0x000000ffu, 0)) << step;
    }
    // Fully grey means r = g = b.
    const uint32_t grey = pixelAt(draw(), 10, 12);
    EXPECT_NEAR(double((grey >> 24) & 0xff), double((grey >> 16) & 0xff), 1.0);
    EXPECT_NEAR(double((grey >> 16) & 0xff), double((grey >> 8) & 0xff), 1.0);
}

TEST_F(GrayscaleGLTest, AnInactiveNodeDrawsItsChildrenAsTheyAre) {
    node->getRenderSprite()->getGLProgramState()->setUniformFloat("u_step", 1.0f);
    const engine::Image image = draw();
    ASSERT_FALSE(image.isEmpty());
    EXPECT_TRUE(colourNear(pixelAt(image, 10, 12), LEFT, 1));
    EXPECT_TRUE(colourNear(pixelAt(image, 20, 12), RIGHT, 1));
}

// Translucent pictures (glows, the fame band, every gem's soft edge) over an opaque ground
// and over nothing at all: the first frame of the grey-out must show them exactly as before.
TEST_F(GrayscaleGLTest, TranslucentContentIsShownUnchangedAtStepZero) {
    node = ShaderNode::create(ShaderStorage::GRAYSCALE);
    ASSERT_NE(node, nullptr);
    node->addChild(patch(0x285aa0ffu, 0.0f, 0.0f, 32.0f, 64.0f));   // opaque, the left half
    node->addChild(patch(0xfac81480u, 16.0f, 8.0f, 32.0f, 16.0f));  // half transparent
    engine::Sprite* faded = patch(0x40e0a0ffu, 8.0f, 36.0f, 48.0f, 12.0f);
    faded->setOpacity(90);  // translucent through its vertex colour
    node->addChild(faded);
    node->addChild(patch(0xff6040ffu, 24.0f, 40.0f, 4.0f, 20.0f));  // opaque over the fade

    const engine::Image direct = draw();
    node->setActive(true);
    node->getRenderSprite()->getGLProgramState()->setUniformFloat("u_step", 0.0f);
    const engine::Image greyed = draw();
    ASSERT_FALSE(direct.isEmpty());
    ASSERT_FALSE(greyed.isEmpty());
    // The window shows every pixel opaque: what blending leaves in its alpha is no picture.
    int differing = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const uint32_t shown = pixelAt(greyed, x, y) | 0xffu;
            const uint32_t expected = pixelAt(direct, x, y) | 0xffu;
            if (!colourNear(shown, expected, 1)) {
                ++differing;
                ADD_FAILURE() << "(" << x << ", " << y
                              << "): " << colourNear(shown, expected, 1).message();
            }
            if (differing > 5) {
                return;  // the picture is wrong; a few pixels say where
            }
        }
    }
    // Over the opaque ground the capture stays opaque, under the translucent patch too.
    const engine::Image captured = node->getRenderTexture()->newImage();
    ASSERT_FALSE(captured.isEmpty());
    const int top = captured.getHeight() - 1;
    EXPECT_EQ(captured.getPixel(20, top - 12) & 0xffu, 0xffu);
    EXPECT_EQ(captured.getPixel(12, top - 40) & 0xffu, 0xffu);
}

// The window changes shape under the game's fit: a tall one made taller shows more design
// space above the board, so the next capture is taken at the new size and the grey covers
// all of it; made wide, the visible area is the design size again, between margins.
TEST_F(GrayscaleGLTest, TheCaptureCoversTheVisibleAreaAfterTheWindowChangesShape) {
    engine::RefPtr<engine::GLViewHeadless> view = engine::GLViewHeadless::create("grey", 450, 800);
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(450, 800, engine::ResolutionPolicy::FIXED_WIDTH_FIT);
    engine::Director::getInstance()->setOpenGLView(view.get());
    node = ShaderNode::create(ShaderStorage::GRAYSCALE);
    ASSERT_NE(node, nullptr);
    node->addChild(patch(LEFT, 0.0f, 0.0f, 450.0f, 1000.0f));
    node->setActive(true);
    node->getRenderSprite()->getGLProgramState()->setUniformFloat("u_step", 1.0f);
    auto drawWorld = [&] {
        renderer().beginFrame(view->getWorldRect());
        node->visit(renderer(), engine::AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
    };

    view->setFrameSize(450, 1000);
    ASSERT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(450, 1000));
    const engine::Image tall = drawWorld();
    ASSERT_FALSE(tall.isEmpty());
    EXPECT_EQ(node->getRenderTexture()->getContentSize(), engine::Size(450, 1000));
    EXPECT_EQ(node->getRenderSprite()->getContentSize(), engine::Size(450, 1000));
    // Grey everywhere: at the foot, and in the band above the old 800 (rows 52 … 63 of 64).
    for (int y : {2, 30, 55, 61}) {
        EXPECT_TRUE(colourNear(pixelAt(tall, 32, y), expectedGrey(LEFT, 1.0f), 2)) << y;
    }

    view->setFrameSize(1600, 800);  // 450 × 800 visible, centred, margins beside it
    ASSERT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(450, 800));
    const engine::Image wide = drawWorld();
    ASSERT_FALSE(wide.isEmpty());
    EXPECT_EQ(node->getRenderTexture()->getContentSize(), engine::Size(450, 800));
    // The visible area spans x 575 … 1025 of the 1600 frame: pixels 23 … 41 of 64.
    for (int y : {2, 32, 61}) {
        EXPECT_TRUE(colourNear(pixelAt(wide, 32, y), expectedGrey(LEFT, 1.0f), 2)) << y;
        EXPECT_TRUE(colourNear(pixelAt(wide, 4, y), 0x000000ffu, 0)) << "margin " << y;
    }
}

}  // namespace
