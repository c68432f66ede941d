/*
 * Draws a two-glyph label through the real renderer and reads pixels back to check placement,
 * colour and opacity. SetUp writes a font and its page image to a folder of their own, resets the
 * engine and then registers the folder as a search path, so the label finds its files by bare
 * name. The test draws a frame, captures it and compares pixels inside and around the glyph boxes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../render/GLTestFixture.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;
using miravel::test::colourNear;

// Colours are written as 0xRRGGBBAA, so this is black at full alpha.
constexpr uint32_t BLACK = 0x000000ffu;

// A 16 × 16 page: 'A' is the red 4 × 4 block at its top left, 'B' the green one at (8, 8).
constexpr const char* FONT = R"(common lineHeight=8 base=6 scaleW=16 scaleH=16 pages=1
page id=0 file="label_gl_0.png"
char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=6 page=0
char id=66 x=8 y=8 width=4 height=4 xoffset=0 yoffset=2 xadvance=6 page=0
)";

class LabelGLTest : public miravel::test::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // The base fixture may skip the test; `folder` then stays empty, which tells TearDown that
        // there is nothing to clean up.
        if (IsSkipped()) {
            return;
        }
        folder = std::filesystem::path(MIRAVEL_BINARY_DIR) / "test-data" /
                 ("label-gl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream((folder / "label_gl.fnt").string()) << FONT;
        Image page(16, 16, 0x00000000u);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                page.setPixel(x, y, 0xff0000ffu);
                page.setPixel(8 + x, 8 + y, 0x00ff00ffu);
            }
        }
        ASSERT_TRUE(page.savePngFile((folder / "label_gl_0.png").string()));
        EngineContext::getInstance().reset();
        FileUtils::getInstance()->addSearchPath(folder.string());
    }
    void TearDown() override {
        if (!folder.empty()) {
            // Fonts, labels and textures go while the GL context is still current.
            EngineContext::getInstance().reset();
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        GLTestFixture::TearDown();
    }
    std::filesystem::path folder;
};

TEST_F(LabelGLTest, GlyphsShowTheirPageRectanglesTintedByTheLabelColour) {
    auto* label = Label::createWithBMFont("label_gl.fnt", "AB");
    ASSERT_NE(label, nullptr);
    // With this anchor the block's lower left corner sits exactly at the position, so the glyph
    // edges fall on whole pixels and do not depend on the block's width.
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(10, 10);
    label->setColor(Color3B{255, 255, 128});
    // Block 10 × 8 at (10, 10): 'A' covers x 10…14, y 14…18; 'B' x 16…20, y 12…16.
    beginFrame();
    label->visit(renderer(), AffineTransform::IDENTITY, 0);
    renderer().endFrame();
    const Image frame = capture();

    // The tint lowers only blue, which is 0 in both glyphs, so red and green are expected at full
    // strength.
    EXPECT_TRUE(colourNear(pixelAt(frame, 11, 15), 0xff0000ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 13, 17), 0xff0000ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 17, 13), 0x00ff00ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 19, 15), 0x00ff00ffu, 1));
    EXPECT_EQ(pixelAt(frame, 15, 15), BLACK) << "between the glyphs";
    EXPECT_EQ(pixelAt(frame, 11, 12), BLACK) << "below 'A'";
    EXPECT_EQ(pixelAt(frame, 17, 17), BLACK) << "above 'B'";
    EXPECT_EQ(pixelAt(frame, 9, 15), BLACK);

    // Half opacity blends the glyph over the black background (the frame buffer's alpha is
    // not what is compared).
    label->setOpacity(128);
    label->setTextColor(Color4B{255, 255, 255, 255});
    beginFrame();
    label->visit(renderer(), AffineTransform::IDENTITY, 0);
    renderer().endFrame();
    // 255 × 128 / 255 leaves a red of 128, or 0x80, over black. The OR sets the captured alpha to
    // 255 so that only the colour channels count.
    EXPECT_TRUE(colourNear(pixelAt(capture(), 11, 15) | 0xffu, 0x800000ffu, 2));
}

}  // namespace
