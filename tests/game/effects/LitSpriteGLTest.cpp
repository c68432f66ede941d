#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "../../engine/render/GLTestFixture.h"
#include "effects/IlluminatedSprite.h"
#include "effects/LightSpot.h"
#include "engine/base/EngineContext.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/math/AffineTransform.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using miravel::test::colourNear;

namespace {

constexpr uint32_t COLOUR = 0xc86432ffu;  // (200, 100, 50), opaque
constexpr uint32_t NORMAL = 0x8080ffffu;  // pointing out of the screen
constexpr int FRAME_X = 16;               // the frame's place in the 64 × 64 sheet (from top left)
constexpr int FRAME_Y = 8;
constexpr int FRAME_SIZE = 32;
constexpr float SPRITE_AT = 16.0f;  // where the sprite's bottom left stands in the world

struct LightSetting {
    float x, y, z;  // in the sprite's own space
    float cutoff;
    float half;
    float brightness;
};

double channel(uint32_t rgba, int index) {
    return double((rgba >> (24 - 8 * index)) & 0xffu) / 255.0;
}

/// The lit stage, step by step, on the CPU: the colour a pixel at `local` (sprite space)
/// should get over an opaque black background.
uint32_t expectedPixel(uint32_t colour, uint32_t normalMap, double lx, double ly,
                       const LightSetting& light) {
    const double alpha = channel(colour, 3);
    if (alpha == 0.0 || channel(normalMap, 3) == 0.0) {
        return 0x000000ffu;  // nothing drawn: the cleared background shows
    }
    const double n[3] = {channel(normalMap, 0) * 2 - 1, channel(normalMap, 1) * 2 - 1,
                         channel(normalMap, 2) * 2 - 1};
    const double v[3] = {lx - light.x, ly - light.y, 0.0 - light.z};
    const double d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double l[3] = {-v[0] / d, -v[1] / d, -v[2] / d};
    const double nDotL = std::max(0.0, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
    const double r = light.cutoff;
    const double i = r * light.half;
    const double nearTerm = std::clamp(1.0 - d * 0.5 / i, 0.0, 1.0);
    const double farTerm = std::clamp(0.5 + i * 0.5 / (r - i) - d * 0.5 / (r - i), 0.0, 1.0);
    const double falloff = d < i ? nearTerm : farTerm;
    double specular = 0.0;
    if (nDotL > 0.0) {
        // reflect(-L, N) = -L - 2 (N · -L) N; only its z meets the view direction (0, 0, 1).
        const double reflectedZ = -l[2] + 2.0 * nDotL * n[2];
        specular = std::pow(std::max(0.0, reflectedZ), 5.0);
    }
    uint32_t result = 0;
    for (int c = 0; c < 3; ++c) {
        const double diffuse = nDotL * light.brightness * falloff;
        const double lit = channel(colour, c) * (diffuse + 127.0 / 255.0) + specular;
        const double blended = std::clamp(lit, 0.0, 1.0) * alpha;  // over black
        result |= uint32_t(std::lround(blended * 255.0)) << (24 - 8 * c);
    }
    return result | 0xffu;
}

double distance(double lx, double ly, const LightSetting& light) {
    return std::sqrt((lx - light.x) * (lx - light.x) + (ly - light.y) * (ly - light.y) +
                     light.z * light.z);
}

class LitSpriteGLTest : public miravel::test::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        renderer().setClearColor({0.0f, 0.0f, 0.0f, 1.0f});
        light = LightSpot::getInstance();
    }

    void TearDown() override {
        light = nullptr;
        // Frames and textures go while the GL context is still current.
        engine::EngineContext::getInstance().reset();
        GLTestFixture::TearDown();
    }

    /// A sheet of one opaque colour with a transparent stripe in the frame's right four
    /// columns, its frame, and the normal map of the same layout under the normal map's name.
    void makeSheet(uint32_t normal, bool rotated = false) {
        engine::Image colour(64, 64, 0x00000000u);
        engine::Image normals(64, 64, 0x00000000u);
        for (int y = 0; y < FRAME_SIZE; ++y) {
            for (int x = 0; x < FRAME_SIZE; ++x) {
                // Picture pixel (x from the left, y from the top) and where the sheet holds it:
                // a rotated frame is stored turned 90° clockwise.
                const int sx = rotated ? FRAME_X + (FRAME_SIZE - 1 - y) : FRAME_X + x;
                const int sy = rotated ? FRAME_Y + x : FRAME_Y + y;
                colour.setPixel(sx, sy, x >= FRAME_SIZE - 4 ? 0x00000000u : COLOUR);
                normals.setPixel(sx, sy, normal);
            }
        }
        sheet = engine::Texture2D::createWithImage(std::move(colour));
        engine::TextureCache::getInstance()->addImage(std::move(normals),
                                                      IlluminatedSprite::NORMAL_MAP_FILE);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet.get(),
                                        engine::Rect{{float(FRAME_X), float(FRAME_Y)},
                                                     {float(FRAME_SIZE), float(FRAME_SIZE)}},
                                        rotated, {0.0f, 0.0f},
                                        {float(FRAME_SIZE), float(FRAME_SIZE)}),
            "lit/test");
    }

    /// The picture with transparent margins (left 4, right 4, top 2, bottom 4), stored either
    /// whole or trimmed to its opaque 24 × 26 middle, as a sheet packer would.
    void makeMarginSheet(bool trimmed) {
        constexpr int LEFT = 4, TOP = 2, W = 24, H = 26;
        engine::Image colour(64, 64, 0x00000000u);
        engine::Image normals(64, 64, 0x00000000u);
        for (int y = 0; y < FRAME_SIZE; ++y) {
            for (int x = 0; x < FRAME_SIZE; ++x) {
                const bool inside = x >= LEFT && x < LEFT + W && y >= TOP && y < TOP + H;
                if (trimmed && !inside) {
                    continue;
                }
                const int sx = FRAME_X + (trimmed ? x - LEFT : x);
                const int sy = FRAME_Y + (trimmed ? y - TOP : y);
                colour.setPixel(sx, sy, inside ? COLOUR : 0x00000000u);
                normals.setPixel(sx, sy, NORMAL);
            }
        }
        sheet = engine::Texture2D::createWithImage(std::move(colour));
        engine::TextureCache::getInstance()->addImage(std::move(normals),
                                                      IlluminatedSprite::NORMAL_MAP_FILE);
        // The offset is the trimmed centre minus the untrimmed one, y up: (16, 17) − (16, 16).
        const engine::Rect rect =
            trimmed ? engine::Rect{{float(FRAME_X), float(FRAME_Y)}, {float(W), float(H)}}
                    : engine::Rect{{float(FRAME_X), float(FRAME_Y)},
                                   {float(FRAME_SIZE), float(FRAME_SIZE)}};
        const engine::Vec2 offset = trimmed ? engine::Vec2{0.0f, 1.0f} : engine::Vec2{0.0f, 0.0f};
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet.get(), rect, false, offset,
                                        {float(FRAME_SIZE), float(FRAME_SIZE)}),
            "lit/test");
    }

    void setLight(const LightSetting& s) {
        // The light is given in world units; the sprite's space is offset by its position.
        light->setLightPos({s.x + SPRITE_AT, s.y + SPRITE_AT, s.z});
        light->setLightCutoffRadius(s.cutoff);
        light->setLightHalfRadius(s.half);
        light->setBrightness(s.brightness);
    }

    engine::Image draw() {
        engine::RefPtr<IlluminatedSprite> sprite = IlluminatedSprite::create("lit/test");
        EXPECT_NE(sprite, nullptr);
        if (!sprite) {
            return {};
        }
        sprite->setAnchorPoint({0.0f, 0.0f});
        sprite->setPosition(SPRITE_AT, SPRITE_AT);
        beginFrame();
        sprite->visit(renderer(), engine::AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
    }

    /// The drawn pixel whose centre is at (lx + 0.5, ly + 0.5) of the sprite's space.
    static uint32_t at(const engine::Image& image, int lx, int ly) {
        return pixelAt(image, int(SPRITE_AT) + lx, int(SPRITE_AT) + ly);
    }

    engine::RefPtr<LightSpot> light;
    engine::RefPtr<engine::Texture2D> sheet;
};

TEST_F(LitSpriteGLTest, NearAndFarFalloffMatchTheFormula) {
    // Light to the left at a low height, so the specular term stays small and nothing clips.
    const LightSetting s{-20.0f, 16.0f, 8.0f, 100.0f, 0.5f, 1.0f};
    setLight(s);
    makeSheet(NORMAL);
    const engine::Image image = draw();
    ASSERT_FALSE(image.isEmpty());

    // Near the light: inside the intercept (50).
    ASSERT_LT(distance(0.5, 16.5, s), 50.0);
    EXPECT_TRUE(colourNear(at(image, 0, 16), expectedPixel(COLOUR, NORMAL, 0.5, 16.5, s), 2));
    // Just past the intercept: the far line, which is 0.5 there like the near one.
    const double d = distance(29.5, 16.5, s);
    ASSERT_GE(d, 50.0);
    ASSERT_LT(d, 50.5);
    EXPECT_TRUE(colourNear(at(image, 25, 16), expectedPixel(COLOUR, NORMAL, 25.5, 16.5, s), 2));
    EXPECT_TRUE(colourNear(at(image, 10, 3), expectedPixel(COLOUR, NORMAL, 10.5, 3.5, s), 2));
    // The transparent stripe draws nothing, not even a highlight.
    EXPECT_TRUE(colourNear(at(image, 30, 16), 0x000000ffu, 0));
}

TEST_F(LitSpriteGLTest, BeyondTheCutoffOnlyAmbientAndHighlightRemain) {
    // Light straight above a corner, so the far pixels are past the cutoff and keep a highlight.
    const LightSetting s{0.0f, 0.0f, 6.0f, 20.0f, 0.5f, 2.0f};
    setLight(s);
    makeSheet(NORMAL);
    const engine::Image image = draw();
    ASSERT_FALSE(image.isEmpty());
    ASSERT_GT(distance(24.5, 24.5, s), 20.0);
    const uint32_t far = expectedPixel(COLOUR, NORMAL, 24.5, 24.5, s);
    EXPECT_TRUE(colourNear(at(image, 24, 24), far, 2));
    // Ambient 127/255 of the colour, plus the small highlight: (200, 100, 50) → about half.
    EXPECT_NEAR(double((at(image, 24, 24) >> 24) & 0xff), 200.0 * 127.0 / 255.0, 3.0);
    // Close to the light the diffuse term is strong.
    EXPECT_TRUE(colourNear(at(image, 2, 2), expectedPixel(COLOUR, NORMAL, 2.5, 2.5, s), 2));
}

TEST_F(LitSpriteGLTest, ATiltedNormalTurnsTheLightAway) {
    // Normals leaning to the left (−x): a light on the right lights nothing but ambient.
    const uint32_t leaning = 0x0080c0ffu;
    const LightSetting s{60.0f, 16.0f, 4.0f, 200.0f, 0.5f, 2.0f};
    setLight(s);
    makeSheet(leaning);
    const engine::Image image = draw();
    ASSERT_FALSE(image.isEmpty());
    EXPECT_TRUE(colourNear(at(image, 12, 12), expectedPixel(COLOUR, leaning, 12.5, 12.5, s), 2));
    EXPECT_TRUE(colourNear(at(image, 12, 12), 0x643219ffu, 2));  // ambient only
}

TEST_F(LitSpriteGLTest, ARotatedFrameIsLitAtTheSamePlacesAsAnUprightOne) {
    const LightSetting s{-10.0f, 30.0f, 10.0f, 80.0f, 0.4f, 1.5f};
    setLight(s);
    makeSheet(NORMAL, false);
    const engine::Image upright = draw();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    makeSheet(NORMAL, true);
    const engine::Image rotated = draw();
    ASSERT_FALSE(upright.isEmpty());
    ASSERT_FALSE(rotated.isEmpty());
    for (int y = 1; y < FRAME_SIZE - 1; y += 5) {
        for (int x = 1; x < FRAME_SIZE - 5; x += 5) {
            EXPECT_TRUE(colourNear(at(rotated, x, y), at(upright, x, y), 1)) << x << ", " << y;
        }
    }
    EXPECT_TRUE(colourNear(at(rotated, 5, 5), expectedPixel(COLOUR, NORMAL, 5.5, 5.5, s), 2));
}

TEST_F(LitSpriteGLTest, ATrimmedFrameIsLitAtTheSamePlacesAsItsWholePicture) {
    const LightSetting s{-10.0f, 30.0f, 10.0f, 80.0f, 0.4f, 1.5f};
    setLight(s);
    makeMarginSheet(false);
    const engine::Image whole = draw();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    makeMarginSheet(true);
    const engine::Image trimmed = draw();
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_FALSE(trimmed.isEmpty());
    // The opaque middle spans x 4 … 27 and y 4 … 29 (from the bottom) of the sprite.
    for (int y = 5; y < 29; y += 4) {
        for (int x = 5; x < 27; x += 4) {
            EXPECT_TRUE(colourNear(at(trimmed, x, y), at(whole, x, y), 1)) << x << ", " << y;
        }
    }
    EXPECT_TRUE(colourNear(at(trimmed, 9, 9), expectedPixel(COLOUR, NORMAL, 9.5, 9.5, s), 2));
    EXPECT_TRUE(colourNear(at(trimmed, 1, 1), 0x000000ffu, 0));  // a trimmed-away margin
}

TEST_F(LitSpriteGLTest, ASpriteAtOpacityZeroDrawsNothing) {
    setLight({0.0f, 0.0f, 6.0f, 20.0f, 0.5f, 2.0f});
    makeSheet(NORMAL);
    engine::RefPtr<IlluminatedSprite> sprite = IlluminatedSprite::create("lit/test");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(SPRITE_AT, SPRITE_AT);
    sprite->setOpacity(0);
    beginFrame();
    sprite->visit(renderer(), engine::AffineTransform::IDENTITY, 0);
    renderer().endFrame();
    const engine::Image image = capture();
    EXPECT_TRUE(colourNear(at(image, 2, 2), 0x000000ffu, 0));
}

TEST_F(LitSpriteGLTest, ALostContextRebuildsTheSharedProgramAndEachSpriteKeepsItsUniforms) {
    const LightSetting s{-20.0f, 16.0f, 8.0f, 100.0f, 0.5f, 1.0f};
    setLight(s);
    makeSheet(NORMAL);
    engine::RefPtr<IlluminatedSprite> sprite = IlluminatedSprite::create("lit/test");
    engine::RefPtr<IlluminatedSprite> other = IlluminatedSprite::create("lit/test");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(other, nullptr);
    engine::GLProgram* program = sprite->getGLProgramState()->getGLProgram();
    EXPECT_EQ(program, other->getGLProgramState()->getGLProgram());      // one program for all
    EXPECT_EQ(program, IlluminatedSprite::getSharedProgram());           // made once
    EXPECT_NE(sprite->getGLProgramState(), other->getGLProgramState());  // values of its own
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(SPRITE_AT, SPRITE_AT);
    auto drawSprite = [&] {
        beginFrame();
        sprite->visit(renderer(), engine::AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
    };
    const engine::Image before = drawSprite();
    ASSERT_TRUE(program->isLinked());

    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        engine::Director::EVENT_RENDERER_RECREATED);
    EXPECT_TRUE(program->isLinked());  // built again at once, the context being current
    EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(), program);
    const engine::Image after = drawSprite();
    EXPECT_TRUE(colourNear(at(after, 0, 16), at(before, 0, 16), 0));
    EXPECT_TRUE(colourNear(at(after, 0, 16), expectedPixel(COLOUR, NORMAL, 0.5, 16.5, s), 2));
}

TEST_F(LitSpriteGLTest, AMissingFrameGivesNoSprite) {
    EXPECT_EQ(IlluminatedSprite::create("lit/none"), nullptr);
}

}  // namespace
