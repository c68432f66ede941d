#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "MessageProto/message.pb.h"
#include "game/persistence/SaveGameFixture.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/GameStateNode.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"
#include "tutorial/TutorialNode.h"
#include "tutorial/TutorialScreen.h"

/// A board written as text, top row first: '.' is a free cell, a digit a gem type.
using Board = std::vector<std::string>;

/// A new player's game, booted on a data directory of its own that outlives restarts, and
/// driven the way a player would: taps, swipes, keys, each given time to play out.
class TutorialGameTest : public ::testing::Test {
protected:
    /// Off the board and clear of every button: a tap here reaches only the tutorial.
    static constexpr float SKY_X = 225.0f;
    static constexpr float SKY_Y = 750.0f;
    /// The Miravel button, the thriftbox button and the master button.
    static constexpr float MIRAVEL_X = 223.0f;
    static constexpr float MIRAVEL_Y = 575.0f;
    static constexpr float THRIFTBOX_X = 83.0f;
    static constexpr float MASTER_X = 367.0f;
    static constexpr float BONUS_Y = 30.0f;
    static constexpr const char* DEVICE = "tutorial-device";

    void SetUp() override {
        dataDir_ = SaveGameFixture::makeDataDirectory("miravel-tutorial");
        ASSERT_FALSE(dataDir_.empty());
        boot();
    }

    void TearDown() override {
        game_.reset();
        std::error_code error;
        std::filesystem::remove_all(dataDir_, error);
    }

    /// Starts the game on the data directory (a new game the first time) and lets it settle.
    void boot(std::uint32_t seed = 1) {
        game_.reset();  // one game at a time
        HarnessOptions options;
        options.dataDirectory = dataDir_.string();
        options.deviceId = DEVICE;
        options.seed = seed;
        game_ = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game_->boot());
        ASSERT_TRUE(game_->settle());
    }

    /// Quits and starts again on the same save.
    void restart() { boot(7); }

    GameHarness& game() const { return *game_; }
    GameState* state() const { return game_->getGameState(); }
    int tutorialState() const { return state()->getTutorialState(); }
    TutorialNode* tutorial() const { return game_->getGameStateNode()->getTutorialNode(); }

    /// The current screen's tag as the dump tells it, or -1 for none.
    int screen() const {
        const nlohmann::json value = game_->dump()["tutorial_screen"];
        return value.is_null() ? TutorialNode::NO_SCREEN : value.get<int>();
    }
    /// Whether the overlay is up, as the dump tells it.
    bool shown() const { return game_->dump()["tutorial_visible"].get<bool>(); }

    /// The screen `tag` stands fully shown, alone: the overlay up, every other screen clear.
    ::testing::AssertionResult showsOnly(int tag) const {
        if (!tutorial()->isVisible()) {
            return ::testing::AssertionFailure() << "the overlay is hidden";
        }
        for (int other : TutorialScreen::ALL) {
            const int opacity = tutorial()->getScreen(other)->getOpacity();
            if (opacity != (other == tag ? 255 : 0)) {
                return ::testing::AssertionFailure()
                       << "screen " << other << " stands at opacity " << opacity;
            }
        }
        if (screen() != tag) {
            return ::testing::AssertionFailure() << "the current screen is " << screen();
        }
        return ::testing::AssertionSuccess();
    }
    /// No screen is seen: the overlay is hidden or every screen is clear.
    bool showsNone() const {
        if (!tutorial()->isVisible()) {
            return true;
        }
        for (int tag : TutorialScreen::ALL) {
            if (tutorial()->getScreen(tag)->getOpacity() != 0) {
                return false;
            }
        }
        return true;
    }

    void tapSky() {
        game_->tap(SKY_X, SKY_Y);
        ASSERT_TRUE(game_->settle());
    }
    void tap(float x, float y) {
        game_->tap(x, y);
        ASSERT_TRUE(game_->settle());
    }
    void swipe(float dx, float dy) {
        game_->swipe(dx, dy);
        ASSERT_TRUE(game_->settle());
    }

    /// The board as text, top row first.
    Board board() const {
        Board rows(4, "....");
        for (const auto& [key, crystal] : state()->getGrid()->getCrystals()) {
            const engine::Vec2 cell = Grid::convertToPosition(key);
            rows[3 - static_cast<int>(cell.y)][static_cast<int>(cell.x)] =
                static_cast<char>('0' + crystal->getType());
        }
        return rows;
    }

    /// The tutorial's analytic reports so far, by event name.
    std::vector<std::string> tutorialReports() const {
        std::vector<std::string> events;
        for (const auto& call : game_->getFakeBackend()->getCalls("logEvent")) {
            if (call.arguments.size() == 2 && call.arguments[0] == "TUTORIAL") {
                EXPECT_FALSE(call.withParameters) << call.arguments[1];
                events.push_back(call.arguments[1]);
            }
        }
        return events;
    }

    /// The saved tutorial state, read back from the save file (-1 when it does not parse).
    int savedTutorialState() const {
        game_->flushSaves();
        std::ifstream in(dataDir_ / "data.dat", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        GameStateMessage message;
        if (!message.ParseFromString(SaveGameFixture::scramble(bytes, DEVICE))) {
            return -1;
        }
        return message.tutorial_state();
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<GameHarness> game_;
};
