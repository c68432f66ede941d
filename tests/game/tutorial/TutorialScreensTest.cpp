// The screens as the board screen holds them once the game is up: every child where the
// layout puts it, the overlay whole but for its holes, the texts with their blanks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TutorialGame.h"
#include "effects/MainTexture.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "nodes/LabelHelper.h"
#include "support/CaseName.h"
#include "tutorial/InitTutorialNodeStrategy.h"

namespace {

using TexturePacker::MainTexture;
using namespace TutorialScreen;

// The expected positions below are written against this size, and CX comes to 225. The tests fail
// if the harness opens the game at another size.
constexpr float W = 450.0f;  // the harness's visible area
constexpr float H = 800.0f;
constexpr float CX = W / 2.0f;

// A sprite frame and the position it must have. This is usually the centre of its hole, as (85,
// 295) is for a hole of x 30 to 140 and y 240 to 350. On the screens whose holes touch the bottom
// edge it is not: there y is 33, while the middle of a hole 78 high is 39.
struct Highlight {
    const char* frame;
    float x;
    float y;
};

// One line of text. It has no x because every line is placed at CX; a text keeps clear of a hole
// at the side by the blanks it carries.
struct Line {
    std::string text;
    // Picks the colour the label must have: red when true, gold when false.
    bool exuded;
    float y;
};

// Which word ends the screen, and at what height. TAP stands at y 90 with its underline at 55,
// TAP_RAISED at 130 and 95, SWIPE at 530 and 495. The raised form goes with the two screens whose
// holes reach up from the bottom edge to y 73 and 78.
enum class Prompt { TAP, TAP_RAISED, SWIPE };

/// One screen as the layout, strip and text tables give it.
struct ScreenRow {
    const char* name;
    // The number getScreen() finds the screen by.
    int tag;
    const char* page;
    // The parts of the screen the overlay must leave open. An empty list means that the overlay
    // covers everything.
    std::vector<engine::Rect> holes;
    // In drawing order, since they are compared one by one with the children.
    std::vector<Highlight> highlights;
    std::vector<Line> lines;
    Prompt prompt;
};

// Takes edges, both x first and then both y, and turns them into an origin and a size: box(30,
// 140, 240, 350) starts at (30, 240) and is 110 by 110. All four are floats, so the compiler does
// not notice a mixed-up order.
engine::Rect box(float x0, float x1, float y0, float y1) {
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Texts are compared exactly, so a change of wording in the game needs the same change
// here. Lines stand 70 apart, except on the horizontal swipe screen, where the step from 380 to
// 200 leaves room for the hole between 240 and 350. Left and right variants share a page number
// and differ in the side of the hole and of the blanks: leading blanks push the words right, away
// from a hole on the left.
const std::vector<ScreenRow>& screenRows() {
    static const std::vector<ScreenRow> rows = {
        {"greeting",
         GREETING,
         "1/12",
         {},
         {},
         {{"HI!", false, 520},
          {"IT'S", false, 450},
          {"NOT A MATCH-3", true, 380},
          {"GAME!", false, 310},
          {"SERIOUSLY.", false, 240},
          {"IT'S BETTER!", false, 170}},
         Prompt::TAP},
        {"horizontal swipe",
         HORIZONTAL_SWIPE,
         "2/12",
         {box(0, W, 240, 350)},
         {{MainTexture::tutorialHorizontal_swipe_selection, CX, 295}},
         {{"LEFT OR RIGHT", false, 450},
          {"OVER THE BOARD", false, 380},
          {"TO MOVE", false, 200},
          {"ALL GEMS IN ONE", true, 130},
          {"DIRECTION.", false, 60}},
         Prompt::SWIPE},
        {"joined left",
         JOINED_LEFT,
         "3/12",
         {box(30, 140, 240, 350)},
         {{MainTexture::tutorialCell_selection, 85, 295}},
         {{"YES!", false, 520},
          {"2 SAME GEMS", false, 450},
          {"JOINED TO", false, 380},
          {"      NEW", true, 310},
          {"        BETTER ONE!", true, 240},
          {"YOU'VE DONE IT!", false, 170}},
         Prompt::TAP},
        {"joined right",
         JOINED_RIGHT,
         "3/12",
         {box(310, 420, 240, 350)},
         {{MainTexture::tutorialCell_selection, 365, 295}},
         {{"YES!", false, 520},
          {"2 SAME GEMS", false, 450},
          {"JOINED TO", false, 380},
          {"NEW      ", true, 310},
          {"BETTER ONE!        ", true, 240},
          {"YOU'VE DONE IT!", false, 170}},
         Prompt::TAP},
        {"new gem left",
         NEW_GEM_LEFT,
         "4/12",
         {box(30, 140, 145, 255)},
         {{MainTexture::tutorialCell_selection, 85, 200}},
         {{"THERE IS", false, 520},
          {"NEW ONE GEM!", true, 450},
          {"IT WILL APPEARS", false, 380},
          {"AT RANDOM CELL", false, 310},
          {"        AFTER", false, 240},
          {"         EVERY MOVE!", true, 170}},
         Prompt::TAP},
        {"new gem right",
         NEW_GEM_RIGHT,
         "4/12",
         {box(310, 420, 145, 255)},
         {{MainTexture::tutorialCell_selection, 365, 200}},
         {{"THERE IS", false, 520},
          {"NEW ONE GEM!", true, 450},
          {"IT WILL APPEARS", false, 380},
          {"AT RANDOM CELL", false, 310},
          {"AFTER        ", false, 240},
          {"EVERY MOVE!         ", true, 170}},
         Prompt::TAP},
        {"fame",
         FAME,
         "5/12",
         {box(0, W, 445, 595)},
         {{MainTexture::tutorialProgress_selection, CX, 520}},
         {{"YOUR", false, 430},
          {"CURRENT", true, 360},
          {"GEMS PROGRESS", true, 290},
          {"IS HERE!", false, 220},
          {"GO AHEAD!", false, 150}},
         Prompt::TAP},
        {"vertical swipe left",
         VERTICAL_SWIPE_LEFT,
         "6/12",
         {box(30, 140, 75, 415)},
         {{MainTexture::tutorialVertical_swipe_selection, 85, 245}},
         {{"UP OR DOWN", false, 450},
          {"TO JOIN", false, 380},
          {"        THESE GEMS", false, 310},
          {"        TO THE", false, 240},
          {"        FINAL ONE!", true, 170},
          {"         SO EASY!", false, 100}},
         Prompt::SWIPE},
        {"vertical swipe right",
         VERTICAL_SWIPE_RIGHT,
         "6/12",
         {box(310, 420, 75, 415)},
         {{MainTexture::tutorialVertical_swipe_selection, 365, 245}},
         {{"UP OR DOWN", false, 450},
          {"TO JOIN", false, 380},
          {"THESE GEMS        ", false, 310},
          {"TO THE        ", false, 240},
          {"FINAL ONE!        ", true, 170},
          {"SO EASY!         ", false, 100}},
         Prompt::SWIPE},
        {"collection",
         COLLECTION,
         "7/12",
         {},
         {},
         {{"AWESOME!", false, 520},
          {"YOU'VE GOT", false, 450},
          {"FIRST GEM IN", false, 380},
          {"YOUR COLLECTION!", true, 310},
          {"TRY TO", false, 240},
          {"GET THEM ALL!", true, 170}},
         Prompt::TAP},
        {"Miravel button",
         MIRAVEL_BUTTON,
         "8/12",
         {box(CX - 45, CX + 45, 533, 623)},
         {{MainTexture::tutorialButton_selection, CX, 578}},
         {{"OPEN YOUR", false, 440},
          {"GEM COLLCETION", true, 370},
          {"AT ANY TIME!", false, 300},
          {"NICE AND SWEET!", false, 230}},
         Prompt::TAP},
        {"power",
         POWER,
         "9/12",
         {box(CX - 115, CX + 115, 0, 73)},
         {{MainTexture::tutorialPower_selection, CX, 33}},
         {{"YOU'VE EARNED", false, 500},
          {"AN", false, 430},
          {"ANCIENT POWER!", true, 360},
          {"USE IT TO", false, 290},
          {"APPLY BONUSES!", false, 220}},
         Prompt::TAP_RAISED},
        {"bonus groups",
         BONUS_GROUPS,
         "10/12",
         {box(40, 130, 0, 78), box(325, 415, 0, 78)},
         {{MainTexture::tutorialButton_selection, 85, 33},
          {MainTexture::tutorialButton_selection, 370, 33}},
         {{"BONUSES!", true, 550},
          {"HELPS TO", false, 480},
          {"TO COMPLETE", true, 410},
          {"YOUR GEM", false, 340},
          {"COLLECTION", false, 270},
          {"IN EASY WAY!", true, 200}},
         Prompt::TAP_RAISED},
        {"final",
         FINAL,
         "12/12",
         {},
         {},
         {{"FINALLY!", false, 520},
          {"YOU CAN", false, 450},
          {"PRESS", false, 380},
          {"BACK BUTTON", true, 310},
          {"TO OPEN MENU.", false, 240},
          {"ENJOY MIRAVEL!", false, 170}},
         Prompt::TAP},
    };
    return rows;
}

// Runs every TEST_P below once for each row of the table, with the game from TutorialGameTest up
// and the row at hand through GetParam().
class TutorialScreensTest : public TutorialGameTest,
                            public ::testing::WithParamInterface<ScreenRow> {
protected:
    // The real node the row describes. It is null when the overlay has no screen with that tag, so
    // the first test asserts it before anything else; strips() and the other tests use it
    // directly.
    engine::Node* built() const { return tutorial()->getScreen(GetParam().tag); }

    // Asks the texture cache for the overlay's file. isStrip() compares pointers, which works
    // because the cache hands out one texture object per file.
    static engine::Texture2D* overlayTexture() {
        return engine::TextureCache::getInstance()->addImage(
            InitTutorialNodeStrategy::BACKGROUND_FILE);
    }
    // Tells strips from the other sprites by their texture, since highlights and the underline are
    // sprites too. Labels fail the cast and give false.
    static bool isStrip(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() == overlayTexture();
    }
    /// Where a sprite covers the board screen (it is not rotated or scaled).
    static engine::Rect coverOf(engine::Node* node) { return node->getBoundingBox(); }

    // Keeps the order of the children, so the first entry is the strip that is drawn first.
    std::vector<engine::Sprite*> strips() const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : built()->getChildren()) {
            if (isStrip(child)) {
                // The plain cast is enough here because isStrip() has already proved the type.
                found.push_back(static_cast<engine::Sprite*>(child));
            }
        }
        return found;
    }
};

// The screen waits invisible, and fades as one: its children follow its opacity.
TEST_P(TutorialScreensTest, IsAnInvisibleScreenThatFadesAsOne) {
    engine::Node* screen = built();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), tutorial());
    EXPECT_TRUE(screen->isCascadeOpacityEnabled());
    if (GetParam().tag != GREETING) {  // the greeting is on show in a new game
        EXPECT_EQ(screen->getOpacity(), 0);
    }
}

// The strips leave open exactly the holes, never overlap, and reach beyond the top.
TEST_P(TutorialScreensTest, TheOverlayCoversAllButItsHoles) {
    const std::vector<engine::Sprite*> overlay = strips();
    ASSERT_FALSE(overlay.empty());
    // Samples the middle of each 5 by 5 square, 90 columns by 160 rows. No hole edge in the table
    // falls on a sample, so no point is on a border where two neighbours might both claim it. An
    // edge is only located to within 5 units: one at 533 lies between the samples 532.5 and 537.5.
    for (float y = 2.5f; y < H; y += 5.0f) {
        for (float x = 2.5f; x < W; x += 5.0f) {
            // A count and not a flag, so that an overlap shows as 2 and a gap as 0.
            int covering = 0;
            for (engine::Sprite* strip : overlay) {
                covering += coverOf(strip).containsPoint({x, y}) ? 1 : 0;
            }
            // One hole is enough; a screen without holes leaves this false for every point.
            bool inHole = false;
            for (const engine::Rect& hole : GetParam().holes) {
                inHole = inHole || hole.containsPoint({x, y});
            }
            // On the joined left screen (87.5, 297.5) is in the hole and must have no strip, while
            // (27.5, 297.5) beside it must have exactly one. The assertion ends the test at the
            // first bad point instead of reporting thousands.
            ASSERT_EQ(covering, inHole ? 0 : 1) << "at (" << x << ", " << y << ")";
        }
    }
    // The samples end at y 797.5, so the last stretch up to the top edge is checked through the
    // highest strip edge.
    float top = 0.0f;
    for (engine::Sprite* strip : overlay) {
        top = std::max(top, coverOf(strip).getMaxY());
    }
    EXPECT_GE(top, H);
}

// Every strip shows the texture at the same place for the same point of the screen, so the
// repeats run on across every edge where two strips meet: (x, y) shows texture (x, −y),
// rows counted down as the texture's are. Read repeating and smoothly.
TEST_P(TutorialScreensTest, TheStripsTileOneTextureWithoutASeam) {
    for (engine::Sprite* strip : strips()) {
        const engine::Rect cover = coverOf(strip);
        const engine::Rect texture = strip->getTextureRect();
        EXPECT_FLOAT_EQ(texture.origin.x, cover.getMinX());
        // The origin is the strip's top edge negated, because texture rows count downwards. A
        // strip over y 240 to 350 starts at row -350 and ends at -350 + 110 = -240, which is just
        // where the strip below it, with its top at 240, begins.
        EXPECT_FLOAT_EQ(texture.origin.y, -cover.getMaxY());
        // Equal sizes mean the texture is neither stretched nor squeezed. A strip with another
        // scale would break the pattern at its edges even with the right origin.
        EXPECT_FLOAT_EQ(texture.size.width, cover.size.width);
        EXPECT_FLOAT_EQ(texture.size.height, cover.size.height);
        const engine::Texture2D::TexParams& params = strip->getTexture()->getTexParameters();
        EXPECT_EQ(params.minFilter, static_cast<GLenum>(GL_LINEAR));
        EXPECT_EQ(params.magFilter, static_cast<GLenum>(GL_LINEAR));
        // The rows asked for are negative and so lie outside the image. Only repeating brings the
        // pattern there; clamping would smear the border pixels over the strip.
        EXPECT_EQ(params.wrapS, static_cast<GLenum>(GL_REPEAT));
        EXPECT_EQ(params.wrapT, static_cast<GLenum>(GL_REPEAT));
    }
}

// Children in drawing order: the strip that starts the screen, the highlights round the
// holes, the other strips, the page label, the lines, the prompt and its red underline.
TEST_P(TutorialScreensTest, HoldsItsPartsInDrawingOrder) {
    const ScreenRow& row = GetParam();
    const std::vector<engine::Node*>& children = built()->getChildren();
    const std::size_t stripCount = strips().size();
    // The 1 is the page label and the 2 are the prompt and its underline. The bonus groups screen
    // with four strips gives 4 + 2 + 1 + 6 + 2 = 15, the final screen with one strip 1 + 0 + 1 + 6
    // + 2 = 10.
    const std::size_t expected = stripCount + row.highlights.size() + 1 + row.lines.size() + 2;
    // Has to stop the test on a mismatch, since the steps below index the children without a
    // further bounds check.
    ASSERT_EQ(children.size(), expected);
    // Moves on by one for each child looked at, so every check also tests the place in the drawing
    // order.
    std::size_t at = 0;
    ASSERT_TRUE(isStrip(children[at++]));
    EXPECT_GE(coverOf(children[0]).getMaxY(), H) << "the first strip reaches the top";

    for (const Highlight& highlight : row.highlights) {
        auto* sprite = dynamic_cast<engine::Sprite*>(children[at++]);
        ASSERT_NE(sprite, nullptr);
        // Compared with the frame the cache holds under that name, so another picture at the right
        // place fails too.
        EXPECT_EQ(sprite->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(highlight.frame))
            << highlight.frame;
        EXPECT_EQ(sprite->getPosition(), (engine::Vec2{highlight.x, highlight.y}));
    }
    // Starts at 1 because the first strip was taken above; a screen with a single strip skips this
    // loop.
    for (std::size_t i = 1; i < stripCount; ++i) {
        EXPECT_TRUE(isStrip(children[at++]));
    }

    auto* page = dynamic_cast<engine::Label*>(children[at++]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getString(), row.page);
    EXPECT_EQ(page->getColor(), LabelHelper::GOLD);
    EXPECT_FLOAT_EQ(page->getScale(), 0.5f);
    // Anchored at its right edge, so "1/12" and "10/12" both end at x 430 and the longer one grows
    // to the left.
    EXPECT_EQ(page->getAnchorPoint(), (engine::Vec2{1.0f, 0.5f}));
    EXPECT_EQ(page->getPosition(), (engine::Vec2{W - 20.0f, H - 30.0f}));

    for (const Line& line : row.lines) {
        auto* label = dynamic_cast<engine::Label*>(children[at++]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), line.text) << "blanks included";
        EXPECT_EQ(label->getFontFile(), LabelHelper::TUTORIAL_FONT);
        EXPECT_EQ(label->getColor(), line.exuded ? LabelHelper::RED : LabelHelper::GOLD)
            << line.text;
        // The tilt is also what EveryLineStaysOnTheScreen recognises a line by.
        EXPECT_FLOAT_EQ(label->getRotation(), -5.0f);
        EXPECT_EQ(label->getPosition(), (engine::Vec2{CX, line.y})) << line.text;
    }

    // With both flags false the prompt is the plain TAP, the last branch of each choice below.
    const bool swipe = row.prompt == Prompt::SWIPE;
    const bool raised = row.prompt == Prompt::TAP_RAISED;
    auto* prompt = dynamic_cast<engine::Label*>(children[at++]);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getString(), swipe ? "SWIPE" : "TAP");
    EXPECT_EQ(prompt->getColor(), LabelHelper::RED);
    EXPECT_FLOAT_EQ(prompt->getRotation(), 0.0f);
    EXPECT_EQ(prompt->getPosition(), (engine::Vec2{CX, swipe ? 530.0f : raised ? 130.0f : 90.0f}));
    auto* underline = dynamic_cast<engine::Sprite*>(children[at++]);
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(underline->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                  MainTexture::tutorialRed_double_line));
    // Only the width follows the word, wider for SWIPE than for TAP; the height scale stays 1, so
    // the strokes keep their thickness.
    EXPECT_FLOAT_EQ(underline->getScaleX(), swipe ? 1.3f : 0.8f);
    EXPECT_FLOAT_EQ(underline->getScaleY(), 1.0f);
    // 35 below the prompt in all three cases: 530 and 495, 130 and 95, 90 and 55. Move one and the
    // other has to follow.
    EXPECT_EQ(underline->getPosition(), (engine::Vec2{CX, swipe    ? 495.0f
                                                          : raised ? 95.0f
                                                                   : 55.0f}));
}

// Every line, tilted as it is, stays on the screen: one too long for the view is shrunk to
// fit, one that fits keeps the font's size.
TEST_P(TutorialScreensTest, EveryLineStaysOnTheScreen) {
    for (engine::Node* child : built()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        // Strips and highlights give a null label here, and the rotation is read only when there
        // is one.
        if (!label || label->getRotation() == 0.0f) {
            continue;  // the page number and the prompt stand upright
        }
        // The upright box round the tilted label, so the corners that the tilt pushes outwards
        // count as well.
        const engine::Rect cover = label->getBoundingBox();
        EXPECT_GE(cover.getMinX(), 0.0f) << label->getString();
        EXPECT_LE(cover.getMaxX(), W) << label->getString();
        EXPECT_LE(label->getScale(), 1.0f) << label->getString();
        // A line shrunk to fit should still nearly fill the view. One whose box is narrower than
        // 410 therefore had no need to shrink and must have scale 1; between 410 and 450 either is
        // accepted.
        if (cover.size.width < W - 40.0f) {
            EXPECT_FLOAT_EQ(label->getScale(), 1.0f) << label->getString();
        }
    }
}

// gtest needs a different name for each case, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialScreensTest, ::testing::ValuesIn(screenRows()),
                         CaseName());

// Fourteen screens, in tag order, and no screen 13; the overlay stands above the board
// screen's buttons and banners.
TEST_F(TutorialGameTest, TheOverlayHoldsFourteenScreensAboveTheBoard) {
    std::vector<int> tags;
    for (engine::Node* child : tutorial()->getChildren()) {
        // Children with a negative tag are not screens and stay out of the list.
        if (child->getTag() >= 0) {
            tags.push_back(child->getTag());
        }
    }
    // Compares number and order together, so a missing, doubled or misplaced screen fails.
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
    EXPECT_EQ(tutorial()->getScreen(13), nullptr);
    EXPECT_EQ(tutorial()->getParent(), game().getGameStateNode());
    EXPECT_EQ(tutorial()->getLocalZOrder(), 150);
    // With the overlay at the origin, positions inside a screen can be read as positions on the
    // board screen, which the tests above rely on.
    EXPECT_EQ(tutorial()->getPosition(), engine::Vec2{});
}

}  // namespace
