#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/GLTestFixture.h"
#include "SpriteSheetFixture.h"
#include "engine/base/EngineContext.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "support/CaseName.h"

using engine::AffineTransform;
using engine::BlendFunc;
using engine::Image;
using engine::Sprite;
using engine::SpriteFrameCache;
using miravel::test::colourNear;
using miravel::test::FrameEntry;
using miravel::test::sheetPlist;

namespace {

// A 12 × 10 picture whose opaque part is the 8 × 6 block at (2, 1) from the top left; every
// opaque pixel has its own colour, so any misplaced texel shows.
uint32_t contentPixel(int x, int y) {
    return (static_cast<uint32_t>(40 + x * 25) << 24) | (static_cast<uint32_t>(30 + y * 35) << 16) |
           (static_cast<uint32_t>(200 - x * 10 - y * 12) << 8) | 0xffu;
}

Image originalPicture() {
    Image img(12, 10);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            img.setPixel(2 + x, 1 + y, contentPixel(x, y));
        }
    }
    return img;
}

// The packer's output: the trimmed block as is at (0, 0), and turned 90° clockwise at
// (16, 0), where it covers 6 × 8 pixels.
Image packedSheet() {
    Image sheet(32, 32);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            sheet.setPixel(x, y, contentPixel(x, y));
            sheet.setPixel(16 + (6 - 1 - y), x, contentPixel(x, y));
        }
    }
    return sheet;
}

// Trimmed centre (6, 4) from the top left, untrimmed centre (6, 5): offset (0, +1), y up.
const std::vector<FrameEntry> SHEET = {
    {"trimmed", "{{0,0},{8,6}}", "{0,1}", "<false/>", "{{2,1},{8,6}}", "{12,10}"},
    {"rotated", "{{16,0},{8,6}}", "{0,1}", "<true/>", "{{2,1},{8,6}}", "{12,10}"},
};

const char* const GAIN_FRAGMENT = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_gain;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    gl_FragColor = vec4(c.rgb * u_gain, c.a);
}
)";

class SpriteGLTest : public miravel::test::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        assets_ = std::make_unique<miravel::test::TempAssetDir>();
        assets_->writePng("original.png", originalPicture());
        assets_->writePng("sheet.png", packedSheet());
        assets_->write("sheet.plist", sheetPlist(SHEET, "sheet.png", "{32,32}"));
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
        root_ = engine::Node::create();
    }
    void TearDown() override {
        root_ = nullptr;
        // Frames and textures go while the GL context is still current.
        engine::EngineContext::getInstance().reset();
        assets_.reset();
        GLTestFixture::TearDown();
    }

    Sprite* place(Sprite* sprite, float x, float y) {
        EXPECT_NE(sprite, nullptr);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        sprite->getTexture()->setAliasTexParameters();
        root_->addChild(sprite);
        return sprite;
    }

    Image drawRoot() {
        beginFrame();
        root_->visit(renderer(), AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
    }

    std::unique_ptr<miravel::test::TempAssetDir> assets_;
    engine::RefPtr<engine::Node> root_;
};

}  // namespace

TEST_F(SpriteGLTest, TrimmedAndRotatedFramesLookLikeTheOriginal) {
    place(Sprite::create("original.png"), 4, 40);
    place(Sprite::createWithSpriteFrameName("trimmed"), 24, 40);
    place(Sprite::createWithSpriteFrameName("rotated"), 44, 40);
    const Image frame = drawRoot();
    int opaque = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const uint32_t expected = pixelAt(frame, 4 + x, 40 + y);
            opaque += expected != 0x000000ffu;
            EXPECT_EQ(pixelAt(frame, 24 + x, 40 + y), expected) << "trimmed at " << x << "," << y;
            EXPECT_EQ(pixelAt(frame, 44 + x, 40 + y), expected) << "rotated at " << x << "," << y;
        }
    }
    EXPECT_EQ(opaque, 8 * 6);
    // Row 0 of the picture is at the top: its first opaque pixel is at (2, 1) from the top
    // left, i.e. world (4 + 2, 40 + 10 - 1 - 1).
    EXPECT_EQ(pixelAt(frame, 6, 48), contentPixel(0, 0));
}

TEST_F(SpriteGLTest, FlippedRotatedFrameMirrorsTheOriginal) {
    place(Sprite::create("original.png"), 4, 40);
    Sprite* flipped = place(Sprite::createWithSpriteFrameName("rotated"), 24, 40);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    const Image frame = drawRoot();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(pixelAt(frame, 24 + 11 - x, 40 + 9 - y), pixelAt(frame, 4 + x, 40 + y))
                << x << "," << y;
        }
    }
}

TEST_F(SpriteGLTest, ColourOpacityAndDrawOrder) {
    Sprite* under = place(Sprite::create("original.png"), 10, 10);
    under->setScale(4.0f);  // 48 × 40 on screen
    Sprite* over = place(Sprite::create("original.png"), 10, 10);
    over->setScale(4.0f);
    over->setColor({0, 0, 0});
    over->setOpacity(128);
    over->setLocalZOrder(1);
    Sprite* hidden = place(Sprite::create("original.png"), 10, 10);
    hidden->setLocalZOrder(-1);  // drawn first, then covered
    hidden->setColor({255, 0, 0});
    const Image frame = drawRoot();
    // Texel (2, 1) → screen block at x 10 + 8…12, y 10 + 32…36; half-black over it.
    const uint32_t texel = contentPixel(0, 0);
    const auto half = [](uint32_t c, int shift) { return ((c >> shift) & 0xff) * 127 / 255; };
    const uint32_t expected =
        (half(texel, 24) << 24) | (half(texel, 16) << 16) | (half(texel, 8) << 8) | 0xffu;
    EXPECT_TRUE(colourNear(pixelAt(frame, 10 + 9, 10 + 33) | 0xff, expected, 2));
}

TEST_F(SpriteGLTest, SpritesOfOneSheetBatchAndACallbackStateDrawsAlone) {
    for (int i = 0; i < 3; ++i) {
        place(Sprite::createWithSpriteFrameName("trimmed"), i * 14.0f, 0);
    }
    Sprite* lit = place(Sprite::createWithSpriteFrameName("trimmed"), 0, 20);
    for (int i = 1; i < 3; ++i) {
        place(Sprite::createWithSpriteFrameName("rotated"), i * 14.0f, 20);
    }
    auto* state = engine::GLProgramState::createWithByteArrays(
        engine::GLProgram::SPRITE_VERTEX_NO_MVP, GAIN_FRAGMENT);
    ASSERT_NE(state, nullptr);
    state->setUniformCallback("u_gain", [](engine::GLProgram* p, engine::Uniform* u) {
        p->setUniform1f(u->location, 1.0f);
    });
    lit->setGLProgramState(state);
    drawRoot();
    // Three plain sprites in one call, the one with callbacks alone, the last two together.
    EXPECT_EQ(renderer().getStats().drawCalls, 3u);
    EXPECT_EQ(renderer().getStats().quads, 6u);
}

TEST_F(SpriteGLTest, PerDrawCallbackReadsItsSpriteAtDrawTime) {
    Sprite* a = place(Sprite::create("original.png"), 0, 0);
    Sprite* b = place(Sprite::create("original.png"), 20, 0);
    for (Sprite* s : {a, b}) {
        auto* state = engine::GLProgramState::createWithByteArrays(
            engine::GLProgram::SPRITE_VERTEX_NO_MVP, GAIN_FRAGMENT);
        ASSERT_NE(state, nullptr);
        // Like a lit sprite: the uniform comes from the sprite's state when it is drawn.
        state->setUniformCallback("u_gain", [s](engine::GLProgram* p, engine::Uniform* u) {
            p->setUniform1f(u->location, s->getPositionX() > 10 ? 0.5f : 1.0f);
        });
        s->setGLProgramState(state);
    }
    const Image frame = drawRoot();
    const uint32_t texel = contentPixel(0, 0);
    EXPECT_EQ(pixelAt(frame, 2, 8), texel);
    const auto half = [](uint32_t c, int shift) { return ((c >> shift) & 0xff) / 2; };
    EXPECT_TRUE(colourNear(
        pixelAt(frame, 22, 8),
        (half(texel, 24) << 24) | (half(texel, 16) << 16) | (half(texel, 8) << 8) | 0xffu, 1));
}

TEST_F(SpriteGLTest, RepeatWrappedTextureTilesAcrossALargerTextureRect) {
    // Like the panel paper: a texture rectangle beyond the texture, wrapped with repeat.
    Image tile(2, 2);
    tile.setPixel(0, 0, 0xff0000ffu);
    tile.setPixel(1, 0, 0x00ff00ffu);
    tile.setPixel(0, 1, 0x0000ffffu);
    tile.setPixel(1, 1, 0xffffffffu);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(tile);
    texture->setTexParameters({GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT});
    Sprite* paper = Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 6));
    ASSERT_NE(paper, nullptr);
    paper->setAnchorPoint({0, 0});
    paper->setScale(4.0f);  // 32 × 24 on screen, each texel 4 × 4 pixels
    root_->addChild(paper);
    const Image frame = drawRoot();
    // Texel rows from the top: the top row of the rectangle is texture row 0.
    for (int ty = 0; ty < 6; ++ty) {
        for (int tx = 0; tx < 8; ++tx) {
            const uint32_t expected = tile.getPixel(tx % 2, ty % 2);
            EXPECT_EQ(pixelAt(frame, tx * 4 + 2, 24 - 1 - (ty * 4 + 2)), expected)
                << tx << "," << ty;
        }
    }
}

TEST_F(SpriteGLTest, GaugeRectShowsTheLowerPartOfThePicture) {
    // A 12 × 10 picture cut to its lower 4 rows: rectangle (0, 10 − 4, 12, 4).
    Sprite* gauge = place(Sprite::create("original.png"), 4, 4);
    gauge->setTextureRect(engine::Rect(0, 6, 12, 4));
    place(Sprite::create("original.png"), 24, 4);
    const Image frame = drawRoot();
    EXPECT_EQ(gauge->getContentSize(), engine::Size(12, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(pixelAt(frame, 4 + x, 4 + y), pixelAt(frame, 24 + x, 4 + y)) << x << "," << y;
        }
    }
    EXPECT_EQ(pixelAt(frame, 6, 9), 0x000000ffu);  // nothing above the cut
}

namespace {

/// Two sprites side by side, and what the GL backend must send to draw them.
struct TwoSpriteCase {
    const char* name;
    bool secondOnItsOwnTexture;       // the picture file, not the sheet
    bool secondAdditive;              // else straight alpha like the first
    int programStates;                // 0: both standard; 1: one shared state; 2: one each
    bool sameGain;                    // the states' u_gain values agree
    engine::RenderStats firstFrame;   // quads, draws, program, texture, blend, uniforms
    engine::RenderStats steadyFrame;  // any frame after, nothing having changed
};

class SpriteStateGLTest : public SpriteGLTest,
                          public ::testing::WithParamInterface<TwoSpriteCase> {};

}  // namespace

TEST_P(SpriteStateGLTest, TheBackendSendsOnlyWhatChanges) {
    const TwoSpriteCase& c = GetParam();
    Sprite* a = place(Sprite::createWithSpriteFrameName("trimmed"), 0, 0);
    Sprite* b = place(c.secondOnItsOwnTexture ? Sprite::create("original.png")
                                              : Sprite::createWithSpriteFrameName("rotated"),
                      20, 0);
    if (c.secondAdditive) {
        b->setBlendFunc(BlendFunc::ADDITIVE);
    }
    if (c.programStates > 0) {
        // Stages of their own: this program is linked afresh in the test's context.
        engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
            engine::GLProgram::SPRITE_VERTEX_NO_MVP, GAIN_FRAGMENT);
        ASSERT_NE(program, nullptr);
        auto* first = engine::GLProgramState::create(program);
        auto* second = c.programStates == 1 ? first : engine::GLProgramState::create(program);
        first->setUniformFloat("u_gain", 1.0f);
        second->setUniformFloat("u_gain", c.sameGain ? 1.0f : 0.5f);
        a->setGLProgramState(first);
        b->setGLProgramState(second);
    }
    const auto expectStats = [](const engine::RenderStats& actual,
                                const engine::RenderStats& expected, const char* frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(actual.quads, expected.quads);
        EXPECT_EQ(actual.drawCalls, expected.drawCalls);
        EXPECT_EQ(actual.programChanges, expected.programChanges);
        EXPECT_EQ(actual.textureChanges, expected.textureChanges);
        EXPECT_EQ(actual.blendChanges, expected.blendChanges);
        EXPECT_EQ(actual.uniformUploads, expected.uniformUploads);
    };
    drawRoot();
    expectStats(renderer().getStats(), c.firstFrame, "first frame");
    drawRoot();
    expectStats(renderer().getStats(), c.steadyFrame, "second frame");
    drawRoot();
    expectStats(renderer().getStats(), c.steadyFrame, "third frame");
}

// Every frame starts from nothing known (other code may use the context between frames), so
// program, textures and blending are set once per frame; uniform values stay with their
// program, so a value it holds already is not sent again, in this frame or a later one. The
// standard program's texture unit is sent in the first frame of a context only when the
// program was linked afresh in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteStateGLTest,
    ::testing::Values(
        TwoSpriteCase{
            "one sheet one batch", false, false, 0, true, {2, 1, 1, 1, 2, 1}, {2, 1, 1, 1, 2, 0}},
        TwoSpriteCase{"two textures", true, false, 0, true, {2, 2, 1, 2, 2, 1}, {2, 2, 1, 2, 2, 0}},
        TwoSpriteCase{
            "additive second", false, true, 0, true, {2, 2, 1, 1, 3, 1}, {2, 2, 1, 1, 3, 0}},
        TwoSpriteCase{"one state of a program of its own",
                      false,
                      false,
                      1,
                      true,
                      {2, 1, 1, 1, 2, 2},
                      {2, 1, 1, 1, 2, 0}},
        TwoSpriteCase{
            "two states agreeing", false, false, 2, true, {2, 2, 1, 1, 2, 2}, {2, 2, 1, 1, 2, 0}},
        TwoSpriteCase{"two states differing",
                      false,
                      false,
                      2,
                      false,
                      {2, 2, 1, 1, 2, 3},
                      {2, 2, 1, 1, 2, 2}}),
    CaseName());

TEST_F(SpriteGLTest, WhatCannotBeSeenIsNotDrawn) {
    // The window shows (0, 0)–(64, 64); the clip keeps (0, 0)–(32, 64) of it.
    Sprite* inside = place(Sprite::createWithSpriteFrameName("trimmed"), 2, 2);
    Sprite* across = place(Sprite::createWithSpriteFrameName("trimmed"), 28, 20);
    Sprite* clipped = place(Sprite::createWithSpriteFrameName("trimmed"), 40, 2);
    Sprite* beyond = place(Sprite::createWithSpriteFrameName("trimmed"), 2, 80);
    beginFrame();
    renderer().pushClipRect({0, 0, 32, 64});
    for (Sprite* sprite : {inside, across, clipped, beyond}) {
        sprite->visit(renderer(), AffineTransform::IDENTITY, 0);
    }
    renderer().popClipRect();
    renderer().endFrame();
    EXPECT_EQ(renderer().getStats().quads, 2u);  // inside, and the one across the clip's edge
    const Image frame = capture();
    // The sprite across the edge shows up to the clip: its block starts 2 units right of its
    // corner at (28, 20) and 3 units up, with its bottom row (row 5) there.
    EXPECT_EQ(pixelAt(frame, 31, 23), contentPixel(1, 5));
    EXPECT_EQ(pixelAt(frame, 32, 23), 0x000000ffu);
}
