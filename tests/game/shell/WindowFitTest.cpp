// The game in windows of every shape: the board stays whole, and the margins beside it are
// scenery, not game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AsyncFileWriter.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "support/GameHarness.h"

namespace {

std::string readSave(const GameHarness& game) {
    engine::AsyncFileWriter::getInstance().flush();  // saves are written on the writer's thread
    std::ifstream file(game.getDataDirectory() + "data.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Keeps the clip rectangles pushed during a frame.
class ClipRecorder : public engine::NullRenderer {
public:
    explicit ClipRecorder(std::vector<engine::Rect>& clips) : clips_(clips) {}
    void pushClipRect(const engine::Rect& rect) override { clips_.push_back(rect); }

private:
    std::vector<engine::Rect>& clips_;
};

class WindowFitTest : public ::testing::Test {
protected:
    void boot(engine::Size frame) {
        HarnessOptions options;
        options.frameSize = frame;
        game_ = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game_->boot());
        ASSERT_TRUE(game_->settle());
    }
    std::unique_ptr<GameHarness> game_;
};

TEST_F(WindowFitTest, ASwipeInTheMarginMovesNothingAndOneOnTheBoardPlays) {
    boot({1200, 700});
    const nlohmann::json before = game_->dump();
    const std::string saved = readSave(*game_);
    // The same stroke in both margins, across the whole height the board takes.
    game_->drag(-60.0f, 300.0f, -260.0f, 300.0f);
    game_->drag(510.0f, 300.0f, 700.0f, 300.0f);
    game_->drag(-20.0f, 100.0f, -20.0f, 500.0f);
    ASSERT_TRUE(game_->settle());
    EXPECT_EQ(game_->dump()["grid"], before["grid"]);
    EXPECT_EQ(readSave(*game_), saved);

    // On the board, every direction is tried until one moves (the opening deal decides).
    for (const engine::Vec2 swipe : {engine::Vec2{150, 0}, engine::Vec2{-150, 0},
                                     engine::Vec2{0, 150}, engine::Vec2{0, -150}}) {
        game_->swipe(swipe.x, swipe.y);
        ASSERT_TRUE(game_->settle());
        if (game_->dump()["grid"] != before["grid"]) {
            break;
        }
    }
    EXPECT_NE(game_->dump()["grid"], before["grid"]);
}

TEST_F(WindowFitTest, AWideWindowDrawsTheGameInsideTheVisibleAreaOnly) {
    boot({1200, 700});
    std::vector<engine::Rect> clips;
    game_->getDirector()->setRenderer(std::make_unique<ClipRecorder>(clips));
    game_->step();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front(), engine::Rect(0, 0, 450, 800));
}

TEST_F(WindowFitTest, APortraitOrTallWindowHasNothingToHide) {
    boot({720, 1600});
    std::vector<engine::Rect> clips;
    game_->getDirector()->setRenderer(std::make_unique<ClipRecorder>(clips));
    game_->step();
    EXPECT_EQ(game_->getDirector()->getVisibleSize(), engine::Size(450, 1000));
    for (const engine::Rect& clip : clips) {
        EXPECT_NE(clip, engine::Rect(0, 0, 450, 1000)) << "the root clipped a window it fills";
    }
}

}  // namespace
