// The night sky around the board screen, in booted games of every window shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/ShaderNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "nodes/BackdropNode.h"
#include "nodes/GameStateNode.h"
#include "shell/MainScene.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"

namespace {

// Looks only at the direct children of the scene and returns the first backdrop, or null if there
// is none, so callers assert the result before use. The scene keeps ownership, which means the
// pointer is good only while the game lives.
BackdropNode* backdropOf(MainScene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (auto* backdrop = dynamic_cast<BackdropNode*>(child)) {
            return backdrop;
        }
    }
    return nullptr;
}

/// Which sides of the layout the covered pieces lie on, in their order.
std::string sidesOf(const std::vector<engine::Rect>& pieces) {
    std::string sides;
    for (const engine::Rect& piece : pieces) {
        // A piece may reach OVERLAP units into the layout, so one on the left can end at x =
        // OVERLAP instead of 0. The tests run in order and the first match wins: a piece both left
        // of the layout and above it counts as left, and whatever fails the first three is called
        // below.
        const char* side = piece.getMaxX() <= BackdropNode::OVERLAP            ? "left"
                           : piece.getMinX() >= 450.0f - BackdropNode::OVERLAP ? "right"
                           : piece.getMinY() >= 800.0f - BackdropNode::OVERLAP ? "above"
                                                                               : "below";
        // The space goes in front of each word but the first, giving "left right" for two pieces.
        // No pieces give an empty string, which is what the Portrait case expects.
        sides += sides.empty() ? side : std::string(" ") + side;
    }
    return sides;
}

/// Every point of the world is in the layout or under a piece.
::testing::AssertionResult coversTheWorld(const std::vector<engine::Rect>& pieces,
                                          const engine::Rect& world) {
    const engine::Rect layout{0.0f, 0.0f, 450.0f, 800.0f};
    // Samples 41 by 41 points with the edges included: i = 0 lies on the world's left edge and i =
    // 40 on its right. The first bare point ends the search and is named in the failure message.
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 40; ++j) {
            const engine::Vec2 p{
                world.getMinX() + world.size.width * static_cast<float>(i) / 40.0f,
                world.getMinY() + world.size.height * static_cast<float>(j) / 40.0f};
            bool covered = layout.containsPoint(p);
            for (const engine::Rect& piece : pieces) {
                covered = covered || piece.containsPoint(p);
            }
            if (!covered) {
                return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is bare";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The frame is the window size given to the harness; sides is the text that sidesOf must return
// for it.
struct WindowCase {
    const char* name;
    engine::Size frame;
    const char* sides;
};

class BackdropWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(BackdropWindowTest, SkyFillsWhatTheWindowShowsBeyondTheLayout) {
    HarnessOptions options;
    // The size has to be in the options before boot, since this test never resizes the window
    // afterwards.
    options.frameSize = GetParam().frame;
    GameHarness game(options);
    ASSERT_TRUE(game.boot());
    BackdropNode* backdrop = backdropOf(game.getMainScene());
    ASSERT_NE(backdrop, nullptr);
    const engine::Rect world = game.getDirector()->getWorldRect();
    EXPECT_EQ(sidesOf(backdrop->getCoveredRects()), GetParam().sides);
    EXPECT_TRUE(coversTheWorld(backdrop->getCoveredRects(), world));
    // Pieces may not stick out past the left, right or top of the visible world; 1e-3 leaves room
    // for float rounding.
    for (const engine::Rect& piece : backdrop->getCoveredRects()) {
        EXPECT_GE(piece.getMinX(), world.getMinX() - 1e-3f);
        EXPECT_LE(piece.getMaxX(), world.getMaxX() + 1e-3f);
        EXPECT_LE(piece.getMaxY(), world.getMaxY() + 1e-3f);
    }
    // One sprite per piece, drawn through the board screen's grey-out so it greys with it.
    ASSERT_EQ(backdrop->getChildren().size(), backdrop->getCoveredRects().size());
    // The comparison is by pointer: each sprite must share the very state object of the board
    // screen, so a change made to that object reaches the sky too. An equal copy would not do.
    engine::GLProgramState* grey = game.getGameStateNode()->getRenderSprite()->getGLProgramState();
    for (engine::Node* child : backdrop->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getGLProgramState(), grey);
    }
}

// The layout's width to height is 450 / 800 = 0.5625. A narrower window, such as 720 / 1600 =
// 0.45, has room left above; a wider one, such as 900 / 900 = 1, has it on both sides; one of the
// same shape has none.
INSTANTIATE_TEST_SUITE_P(Windows, BackdropWindowTest,
                         ::testing::Values(WindowCase{"Portrait", {450, 800}, ""},
                                           WindowCase{"TallPhone", {720, 1600}, "above"},
                                           WindowCase{"Square", {900, 900}, "left right"},
                                           WindowCase{"Landscape", {1200, 700}, "left right"},
                                           WindowCase{"HiDpiLaptop", {2880, 1800}, "left right"}),
                         CaseName());

TEST(BackdropNodeTest, FollowsTheWindowWhenItChangesShape) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    BackdropNode* backdrop = backdropOf(game.getMainScene());
    ASSERT_NE(backdrop, nullptr);
    // The default harness window leaves nothing to cover, so the pieces found later come from the
    // resizes alone.
    EXPECT_TRUE(backdrop->getCoveredRects().empty());

    game.getDirector()->getOpenGLView()->setFrameSize(1920, 1080);  // full screen, landscape
    // A frame has to run after each resize before the pieces are read.
    game.step();
    EXPECT_EQ(sidesOf(backdrop->getCoveredRects()), "left right");
    EXPECT_TRUE(coversTheWorld(backdrop->getCoveredRects(), game.getDirector()->getWorldRect()));

    game.getDirector()->getOpenGLView()->setFrameSize(450, 1000);  // back, and taller
    game.step();
    // Only "above" may remain: the left and right pieces of the landscape window must be replaced,
    // not added to. At a width of 450 the view is 1000 high, 200 more than the layout.
    EXPECT_EQ(sidesOf(backdrop->getCoveredRects()), "above");
}

}  // namespace
