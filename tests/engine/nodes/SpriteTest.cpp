/*
 * Builds sprites from a small packed sheet, or from a plain PNG, and checks them twice: first the
 * quad they compute in their own space, then what reaches a renderer when they are visited. The
 * geometry tests read the local quad, where trimming, rotation, flipping and the content scale
 * factor meet. The drawing tests walk a node tree with a recording renderer that keeps each
 * submitted quad, or with a null renderer that counts the quads left after culling. The caches and
 * the director are shared by the whole process, so the fixture clears the caches before each test
 * and resets the engine after it.
 */
#include "engine/nodes/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "SpriteSheetFixture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

using engine::AffineTransform;
using engine::BlendFunc;
using engine::Color4B;
using engine::Director;
using engine::Image;
using engine::Quad;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Vec2;
using miravel::test::FrameEntry;
using miravel::test::RecordingRenderer;
using miravel::test::sheetPlist;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// A 64 × 32 sheet: an untrimmed frame, a trimmed one, and a trimmed one stored rotated.
const std::vector<FrameEntry> SHEET = {
    {"plain", "{{0,0},{10,20}}", "{0,0}", "<false/>", "{{0,0},{10,20}}", "{10,20}"},
    {"trimmed", "{{10,0},{8,6}}", "{1,-2}", "<false/>", "{{3,5},{8,6}}", "{12,12}"},
    {"rotated", "{{20,0},{14,10}}", "{-1,1}", "<true/>", "{{0,1},{14,10}}", "{16,14}"},
};

// Compares within a tolerance, since positions and texture coordinates come out of float
// divisions. A failure is reported at the lines in here, not at the caller's, so tell calls apart
// by the values printed.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

class SpriteTest : public miravel::test::SpriteSheetTest {
protected:
    // Both files must be in the asset folder before the cache is asked for the sheet. The image
    // size has to agree with the size in the description and hold every region of SHEET; the
    // rotated frame takes up 10 × 14 pixels there, although its entry gives the upright 14 × 10.
    void loadSheet() {
        assets_.writePng("sheet.png", Image(64, 32, 0xffffffffu));
        assets_.write("sheet.plist", sheetPlist(SHEET, "sheet.png", "{64,32}"));
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    }
};

// The parameter is the content scale factor, in pixels per design unit.
class SpriteScale : public SpriteTest, public ::testing::WithParamInterface<float> {};

}  // namespace

// Each factory reports a missing source with null, unlike the call without arguments, which gives
// an empty sprite.
TEST_F(SpriteTest, MissingFrameGivesNoSprite) {
    // The capture has to be in place before the lookups that log.
    LogCapture logged;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("crystal/13/crystal"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_THAT(logged.lines(), Contains("Sprite: no sprite frame named 'crystal/13/crystal'"));
}

TEST_P(SpriteScale, ContentSizeIsTheUntrimmedFrameAndTheQuadSitsByTheOffset) {
    const float s = GetParam();
    // Set before the sheet is loaded and the sprites are made, so both see the same factor. The
    // engine reset in TearDown keeps it from reaching the next test.
    Director::getInstance()->setContentScaleFactor(s);
    loadSheet();

    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(trimmed, nullptr);
    // The size is the 12 × 12 of the untrimmed picture in design units, 6 × 6 at a factor of 2,
    // and not the 8 × 6 that is stored.
    EXPECT_EQ(trimmed->getContentSize(), Size(12 / s, 12 / s));
    EXPECT_EQ(trimmed->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Untrimmed 12 × 12, trimmed 8 × 6, offset (1, -2): left margin 3, bottom margin 1.
    const Quad q = trimmed->getLocalQuad();
    // Each margin is half the trimmed-off space plus the offset: (12 - 8) / 2 + 1 = 3 and (12 - 6)
    // / 2 - 2 = 1. Adding the trimmed size gives the far corner, (11, 7). At a factor of 2 the box
    // runs from (1.5, 0.5) to (5.5, 3.5).
    expectNear(q.bl.position, Vec2(3, 1) / s);
    expectNear(q.tr.position, Vec2(11, 7) / s);
    // Texture coordinates of pixels (10, 0)–(18, 6) of the 64 × 32 sheet, v down.
    expectNear(q.tl.texCoord, {10.0f / 64, 0});
    // No division by the scale here: texture coordinates are fractions of the sheet's pixels, so
    // they are the same at both factors.
    expectNear(q.br.texCoord, {18.0f / 64, 6.0f / 32});

    Sprite* rotated = Sprite::createWithSpriteFrameName("rotated");
    ASSERT_NE(rotated, nullptr);
    EXPECT_EQ(rotated->getContentSize(), Size(16 / s, 14 / s));
    const Quad r = rotated->getLocalQuad();
    // Untrimmed 16 × 14, trimmed 14 × 10, offset (-1, 1): left margin 0, bottom margin 3.
    expectNear(r.bl.position, Vec2(0, 3) / s);
    // The same sum with the upright size: (16 - 14) / 2 - 1 = 0 and (14 - 10) / 2 + 1 = 3, then 14
    // and 10 further on. Rotation in the sheet changes only the texture coordinates, never the
    // shape on screen.
    expectNear(r.tr.position, Vec2(14, 13) / s);
    // Stored turned clockwise in pixels (20, 0)–(30, 14): the picture's top left corner is
    // the region's top right, its bottom left the region's top left.
    expectNear(r.tl.texCoord, {30.0f / 64, 0});
    expectNear(r.bl.texCoord, {20.0f / 64, 0});
    // The other two corners complete the quarter turn: the picture's bottom right is the region's
    // bottom left, and its top right the region's bottom right.
    expectNear(r.br.texCoord, {20.0f / 64, 14.0f / 32});
    expectNear(r.tr.texCoord, {30.0f / 64, 14.0f / 32});
}

INSTANTIATE_TEST_SUITE_P(ContentScale, SpriteScale, ::testing::Values(1.0f, 2.0f),
                         [](const auto& info) {
                             // Gives the suffixes x1 and x2. The cast drops any fraction, so
                             // adding 1.5 would repeat x1, and test names must be unique.
                             return "x" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(SpriteTest, FlippingMirrorsThePictureAndItsPlaceInTheFrame) {
    loadSheet();
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(sprite, nullptr);
    // Taken before any flip, as the reference for the texture coordinates.
    const Quad plain = sprite->getLocalQuad();
    sprite->setFlippedX(true);
    const Quad fx = sprite->getLocalQuad();
    // The new left edge is the width less the old right edge, 12 - 11 = 1. The corner named bl
    // stays at the lower left of the box; it is the texture coordinates that change places.
    expectNear(fx.bl.position, {12 - 11, 1});  // margins swap sides
    expectNear(fx.bl.texCoord, plain.br.texCoord);
    expectNear(fx.tr.texCoord, plain.tl.texCoord);
    // Undone first, so that the vertical flip is measured alone.
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    const Quad fy = sprite->getLocalQuad();
    // The bottom margin of 1 and the top margin of 12 - 7 = 5 change places, while x stays at 3.
    expectNear(fy.bl.position, {3, 12 - 7});
    expectNear(fy.bl.texCoord, plain.tl.texCoord);
    expectNear(fy.tr.texCoord, plain.br.texCoord);
}

TEST_F(SpriteTest, SwitchingFramesFollowsTheNewFrame) {
    loadSheet();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    // Content size and the rotated flag both have to follow the frame, or the quad would mix two
    // pictures.
    sprite->setSpriteFrame("rotated");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 14));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    {
        LogCapture logged;
        sprite->setSpriteFrame("absent");  // ignored
        EXPECT_THAT(logged.lines(), Contains(HasSubstr("'absent'")));
    }
    // The failed lookup left the earlier frame fully in force.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 14));
    // The cast picks the overload that takes a frame. Null is ignored just like an unknown name,
    // so the sprite still holds the very object the cache returns for "rotated".
    sprite->setSpriteFrame(static_cast<engine::SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getSpriteFrame(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("rotated"));
}

TEST_F(SpriteTest, TextureRectInDesignUnits) {
    Director::getInstance()->setContentScaleFactor(2.0f);
    assets_.writePng("picture.png", Image(40, 20));
    Sprite* whole = Sprite::create("picture.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(20, 10));
    // The size is known without decoding the pixels.
    EXPECT_FALSE(whole->getTexture()->isDecoded());

    // The rectangle is in design units and is doubled to reach pixels: (5, 0, 10, 5) becomes (10,
    // 0, 20, 10).
    Sprite* part = Sprite::createWithTexture(whole->getTexture(), Rect(5, 0, 10, 5));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getSpriteFrame()->getRectInPixels(), Rect(10, 0, 20, 10));
    EXPECT_EQ(part->getContentSize(), Size(10, 5));
    // The last argument is the untrimmed size. It sets the content size, and the 4 × 2 rectangle
    // sits in its middle: (8 - 4) / 2 = 2 and (6 - 2) / 2 = 2.
    part->setTextureRect(Rect(0, 0, 4, 2), false, Size(8, 6));
    EXPECT_EQ(part->getContentSize(), Size(8, 6));
    const Quad q = part->getLocalQuad();
    expectNear(q.bl.position, {2, 2});  // centred in the untrimmed size
    expectNear(q.tr.position, {6, 4});

    // A new texture keeps the rectangle.
    engine::Texture2D* other = engine::Texture2D::createRenderTarget(40, 20);
    part->setTexture(other);
    EXPECT_EQ(part->getTexture(), other);
    // The rectangle is not reset to the whole of the new texture.
    EXPECT_EQ(part->getTextureRect(), Rect(0, 0, 4, 2));
}

TEST_F(SpriteTest, DrawsOneQuadInWorldSpaceWithItsColourStateAndBlend) {
    loadSheet();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain");  // 10 × 20
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 50);
    sprite->setScale(2.0f);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(64);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    engine::GLProgramState* state = engine::GLProgramState::createWithByteArrays(
        engine::GLProgram::SPRITE_VERTEX_NO_MVP, engine::GLProgram::SPRITE_FRAGMENT);
    sprite->setGLProgramState(state);

    RecordingRenderer renderer;
    // With an identity parent transform, the sprite's own position and scale are all that moves
    // the quad.
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& d = renderer.draws[0];
    // Anchor at the centre, scaled by 2 about it.
    expectNear(d.quad.bl.position, {90, 30});
    // 10 × 20 doubled is 20 × 40, so the quad reaches 10 and 20 to either side of (100, 50).
    expectNear(d.quad.tr.position, {110, 70});
    // Opacity goes into the alpha alone; red and green are not multiplied by it.
    EXPECT_EQ(d.quad.tl.color, Color4B(255, 128, 0, 64));
    EXPECT_EQ(d.texture, sprite->getTexture());
    EXPECT_EQ(d.state, state);
    EXPECT_EQ(d.blend, BlendFunc::ADDITIVE);

    // Null means back to the shared default state, not a sprite without one.
    sprite->setGLProgramState(nullptr);
    EXPECT_EQ(sprite->getGLProgramState(), engine::GLProgramState::getDefaultSpriteState());
    sprite->setVisible(false);
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    // The recorder keeps earlier draws, so a count still at 1 shows that the hidden sprite added
    // nothing.
    EXPECT_EQ(renderer.draws.size(), 1u);
}

TEST_F(SpriteTest, VertexColourFollowsCascadedOpacity) {
    loadSheet();
    engine::Node* parent = engine::Node::create();
    // Without this the parent's opacity would stay its own and the child would draw with 128.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain");
    parent->addChild(sprite);
    sprite->setOpacity(128);
    RecordingRenderer renderer;
    parent->visit(renderer, AffineTransform::IDENTITY, 0);
    ASSERT_EQ(renderer.draws.size(), 1u);
    // 128 × 128 / 255 is about 64.25; the tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(renderer.draws[0].quad.bl.color.a, 64, 1);
}

TEST_F(SpriteTest, HeadlessDrawingNeverDecodes) {
    loadSheet();
    engine::NullRenderer renderer;
    Sprite* sprite = Sprite::createWithSpriteFrameName("rotated");
    renderer.beginFrame({450, 800});
    // The sprite stands at the origin and covers (-8, -7) to (8, 7), so part of it is in the frame
    // and it is not culled.
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer.endFrame();
    EXPECT_EQ(renderer.getStats().quads, 1u);
    EXPECT_FALSE(sprite->getTexture()->isDecoded());
}

// A sprite without a texture is a valid node that can be visited; it just submits no quad.
TEST_F(SpriteTest, EmptySpriteDrawsNothing) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    RecordingRenderer renderer;
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_TRUE(renderer.draws.empty());
}

namespace {

/// The quads a root node's subtree submits to a 450 × 800 frame that culls what it cannot
/// show.
std::size_t quadsShown(engine::Node& root) {
    // A new renderer for each call, so the count starts at zero.
    engine::NullRenderer renderer;
    renderer.beginFrame({450, 800});
    root.visit(renderer, AffineTransform::IDENTITY, 0);
    renderer.endFrame();
    return renderer.getStats().quads;
}

/// A 10 × 20 sprite (anchored at its centre) somewhere near a 450 × 800 frame.
struct CullingCase {
    const char* name;
    Vec2 position;
    // In degrees; 90 lays the sprite's long side across.
    float rotation;
    bool drawn;
};

class SpriteCullingTest : public SpriteTest, public ::testing::WithParamInterface<CullingCase> {};

}  // namespace

TEST_P(SpriteCullingTest, OnlyASpriteTheFrameCanShowIsSubmitted) {
    loadSheet();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain");
    sprite->setPosition(GetParam().position);
    sprite->setRotation(GetParam().rotation);
    EXPECT_EQ(quadsShown(*sprite), GetParam().drawn ? 1u : 0u);
}

// The sprite reaches 5 units sideways and 10 up and down. At x = 2 it covers -3 to 7 and is drawn;
// at x = -6 it covers -11 to -1 and is not. Most misses are by a single unit, so even a slightly
// generous box would fail. After a quarter turn it reaches 10 sideways: at -6 it ends at 4,
// inside, and at -11 it ends at -1, outside.
INSTANTIATE_TEST_SUITE_P(
    Positions, SpriteCullingTest,
    ::testing::Values(CullingCase{"inside", {100, 100}, 0, true},
                      CullingCase{"partly off the left edge", {2, 100}, 0, true},
                      CullingCase{"partly above the top", {100, 795}, 0, true},
                      CullingCase{"wholly off the left edge", {-6, 100}, 0, false},
                      CullingCase{"wholly off the right edge", {456, 100}, 0, false},
                      CullingCase{"wholly above the top", {100, 811}, 0, false},
                      CullingCase{"wholly below the bottom", {100, -11}, 0, false},
                      CullingCase{"parked far away", {-2000, 400}, 0, false},
                      // Turned a quarter, its 20 units lie across: it reaches back in.
                      CullingCase{"turned into the frame", {-6, 100}, 90, true},
                      CullingCase{"turned still outside", {-11, 100}, 90, false}),
    CaseName());

TEST_F(SpriteTest, AChildOnScreenDrawsWhereverItsParentIs) {
    loadSheet();
    Sprite* parent = Sprite::createWithSpriteFrameName("plain");
    parent->setPosition(-500, 100);
    Sprite* child = Sprite::createWithSpriteFrameName("plain");
    child->setPosition(600, 0);  // back at x 100 in the world
    parent->addChild(child);
    // The parent is out of sight, so the one quad is the child's: culling drops a sprite's own
    // quad and still visits its children.
    EXPECT_EQ(quadsShown(*parent), 1u);
}

namespace {

/// A node parked right of a 450 × 800 frame whose child, a 10 × 20 sprite, stands at x 100 in
/// the world: it breaks any promise that keeps it off screen, which shows whether the
/// subtree was walked.
struct DrawBoundsCase {
    const char* name;
    // A rectangle without area, such as ZERO, promises nothing, and the subtree is walked as
    // usual.
    Rect promise;  // in the parked node's space
    float scale;
    bool walked;
};

class DrawBoundsTest : public SpriteTest, public ::testing::WithParamInterface<DrawBoundsCase> {};

}  // namespace

TEST_P(DrawBoundsTest, ASubtreeWhosePromisedBoxIsOutOfSightIsNotWalked) {
    loadSheet();
    engine::Node* parked = engine::Node::create();
    parked->setPosition(500, 0);
    parked->setScale(GetParam().scale);
    Sprite* child = Sprite::createWithSpriteFrameName("plain");
    // Dividing by the scale cancels the parent's: 500 + 2 × (-200) is 100, just as 500 - 400 is.
    // The child is therefore in sight in every case, and only the promise decides the count.
    child->setPosition(-400 / GetParam().scale, 100);
    parked->addChild(child);
    parked->setDrawBounds(GetParam().promise);
    EXPECT_EQ(quadsShown(*parked), GetParam().walked ? 1u : 0u);
}

// With the node at x = 500 and the frame ending at 450, a box from 0 starts at 500, out of sight;
// from -60 it starts at 440 and from -50 exactly at 450, which counts as visible. At scale 2, -30
// becomes -60 and reaches 440, where the unscaled box would start at 470 and be skipped.
INSTANTIATE_TEST_SUITE_P(
    Promises, DrawBoundsTest,
    ::testing::Values(DrawBoundsCase{"none", Rect::ZERO, 1, true},
                      DrawBoundsCase{"wholly out of sight", {0, 0, 100, 100}, 1, false},
                      DrawBoundsCase{"reaching into sight", {-60, 0, 100, 100}, 1, true},
                      DrawBoundsCase{"touching the edge", {-50, 0, 100, 100}, 1, true},
                      // The box is in the node's space: doubled, it reaches back in.
                      DrawBoundsCase{"scaled into sight", {-30, 0, 10, 10}, 2, true},
                      DrawBoundsCase{"of no area, no promise", {0, 0, 0, 100}, 1, true}),
    CaseName());

TEST_F(SpriteTest, SubtreeBoundsHoldEveryContentBoxAsItStands) {
    loadSheet();
    engine::Node* root = engine::Node::create();                 // no content of its own
    Sprite* child = Sprite::createWithSpriteFrameName("plain");  // 10 × 20, anchored mid
    child->setPosition(100, 50);                                 // covers (95, 40)–(105, 60)
    root->addChild(child);
    Sprite* grandchild = Sprite::createWithSpriteFrameName("plain");
    grandchild->setPosition(0, 0);  // the child's corner: (90, 30)–(100, 50) in the root
    child->addChild(grandchild);
    Sprite* hidden = Sprite::createWithSpriteFrameName("plain");
    hidden->setPosition(1000, 1000);
    // Visibility is left alone; the zero scale is what keeps (1000, 1000) from stretching the
    // bounds.
    hidden->setScale(0);  // collapsed to a point: no box
    root->addChild(hidden);
    // The lower corner comes from the grandchild and the upper one from the child, so a walk that
    // stopped at either level would fail.
    const Rect bounds = root->getSubtreeBounds();
    EXPECT_FLOAT_EQ(bounds.getMinX(), 90);
    EXPECT_FLOAT_EQ(bounds.getMinY(), 30);
    EXPECT_FLOAT_EQ(bounds.getMaxX(), 105);
    EXPECT_FLOAT_EQ(bounds.getMaxY(), 60);
    EXPECT_EQ(engine::Node::create()->getSubtreeBounds().size, Size::ZERO);
}

TEST_F(SpriteTest, AClearStandardSpriteIsNotSubmittedButOneOfAnotherStageIs) {
    loadSheet();
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain");
    sprite->setPosition(100, 100);
    sprite->setOpacity(0);
    RecordingRenderer renderer;
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_TRUE(renderer.draws.empty());
    // A stage of its own may not weigh by the vertex colour: it is drawn, clear or not.
    auto* state = engine::GLProgramState::create(engine::GLProgram::createWithByteArrays(
        engine::GLProgram::SPRITE_VERTEX_NO_MVP, engine::GLProgram::SPRITE_FRAGMENT));
    // The program is built from the same sources as the default kind but is a separate object, and
    // that is enough to count as a stage of its own.
    sprite->setGLProgramState(state);
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(renderer.draws.size(), 1u);
    // Premultiplied blending adds the source's colour whatever its alpha: drawn.
    sprite->setGLProgramState(nullptr);
    // The default state is back by now, so the blend function is the only reason left to draw. The
    // count grows from 1 to 2, as the recorder is shared by all three visits.
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    sprite->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(renderer.draws.size(), 2u);
}
