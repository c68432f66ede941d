#include <gtest/gtest.h>

#include "../render/GLTestFixture.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTestScope.h"

using engine::AffineTransform;
using engine::Image;
using engine::RenderTexture;
using engine::Sprite;
using engine::Texture2D;

namespace {

// Swaps red and blue of what it shows, so a program on the render sprite is visible.
const char* const SWAP_FRAGMENT = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord).bgra; }
)";

class RenderTextureGLTest : public miravel::test::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (!IsSkipped()) {
            handRendererToDirector();  // render textures draw through the director's
        }
    }

    // A 16 × 8 red block with a green 4 × 4 square in its top right corner.
    engine::Node* scene() {
        Image img(16, 8, 0xff0000ffu);
        for (int y = 0; y < 4; ++y) {
            for (int x = 12; x < 16; ++x) {
                img.setPixel(x, y, 0x00ff00ffu);
            }
        }
        Texture2D* texture = Texture2D::createWithImage(img);
        texture->setAliasTexParameters();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(2, 4);
        engine::Node* root = engine::Node::create();
        root->addChild(sprite);
        return root;
    }
};

}  // namespace

TEST_F(RenderTextureGLTest, SubtreeDrawnBetweenBeginAndEndLandsInTheTexture) {
    engine::RefPtr<RenderTexture> rt = RenderTexture::create(32, 16);
    ASSERT_NE(rt.get(), nullptr);
    engine::RefPtr<engine::Node> root = scene();

    beginFrame();
    rt->beginWithClear(0, 0, 0, 0);
    root->visit(renderer(), AffineTransform::IDENTITY, 0);
    rt->end();
    // Show the capture at (0, 32), twice as large, through the node itself.
    rt->setAnchorPoint({0, 0});
    rt->setPosition(0, 32);
    rt->setScale(2.0f);
    rt->getTexture()->setAliasTexParameters();
    rt->visit(renderer(), AffineTransform::IDENTITY, 0);
    renderer().endFrame();

    const Image frame = capture();
    // Nothing reached the window directly.
    EXPECT_EQ(pixelAt(frame, 4, 6), 0x000000ffu);
    // The red block at (2, 4)–(18, 12) of the capture, doubled, upright.
    EXPECT_EQ(pixelAt(frame, 2 * 3, 32 + 2 * 5), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 2 * 16, 32 + 2 * 11), 0x00ff00ffu);  // green at the top right
    EXPECT_EQ(pixelAt(frame, 2 * 16, 32 + 2 * 5), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 2 * 20, 32 + 2 * 6), 0x000000ffu);  // transparent part

    const Image pixels = rt->newImage();
    ASSERT_EQ(pixels.getWidth(), 32);
    ASSERT_EQ(pixels.getHeight(), 16);
    EXPECT_EQ(pixels.getPixel(2, 16 - 1 - 4), 0xff0000ffu);    // bottom left of the block
    EXPECT_EQ(pixels.getPixel(17, 16 - 1 - 11), 0x00ff00ffu);  // its top right
    EXPECT_EQ(pixels.getPixel(0, 0), 0x00000000u);
}

TEST_F(RenderTextureGLTest, ContentScaleGivesMorePixelsForTheSameWorld) {
    engine::RefPtr<RenderTexture> rt;
    {
        const EngineTestScope scale;
        engine::Director::getInstance()->setContentScaleFactor(2.0f);
        rt = RenderTexture::create(32, 16);
    }
    ASSERT_NE(rt.get(), nullptr);
    engine::RefPtr<engine::Node> root = scene();
    beginFrame();
    rt->beginWithClear(0, 0, 1, 1);
    root->visit(renderer(), AffineTransform::IDENTITY, 0);
    rt->end();
    renderer().endFrame();
    const Image pixels = rt->newImage();
    ASSERT_EQ(pixels.getWidth(), 64);
    // World (2, 4) is pixel (4, 8) from the bottom.
    EXPECT_EQ(pixels.getPixel(4, 32 - 1 - 8), 0xff0000ffu);
    EXPECT_EQ(pixels.getPixel(3, 32 - 1 - 8), 0x0000ffffu);
}

TEST_F(RenderTextureGLTest, RenderSpriteWithItsOwnProgram) {
    engine::RefPtr<RenderTexture> rt = RenderTexture::create(64, 64);
    engine::RefPtr<engine::Node> root = scene();
    Sprite* shown = Sprite::createWithTexture(rt->getTexture());
    shown->setAnchorPoint({0, 0});
    shown->setFlippedY(true);
    shown->setGLProgramState(engine::GLProgramState::createWithByteArrays(
        engine::GLProgram::SPRITE_VERTEX_NO_MVP, SWAP_FRAGMENT));
    beginFrame();
    rt->beginWithClear(0, 0, 0, 1);
    root->visit(renderer(), AffineTransform::IDENTITY, 0);
    rt->end();
    shown->visit(renderer(), AffineTransform::IDENTITY, 0);
    renderer().endFrame();
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 5, 6), 0x0000ffffu);    // red shown as blue, same place
    EXPECT_EQ(pixelAt(frame, 16, 10), 0x00ff00ffu);  // green stays
}
