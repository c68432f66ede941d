#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "../../engine/render/GLTestFixture.h"
#include "effects/ShaderNode.h"
#include "effects/ShaderStorage.h"
#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/nodes/Sprite.h"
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
        GLTestFixture::TearDown();
    }

    engine::Image draw() {
        beginFrame();
        node->visit(renderer(), engine::AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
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

}  // namespace
