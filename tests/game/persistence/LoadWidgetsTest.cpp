#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "MessageProto/message.pb.h"
#include "SaveGameFixture.h"
#include "engine/nodes/Sprite.h"
#include "nodes/CrystalNode.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/LevelNode.h"
#include "nodes/ProgressButtonNode.h"
#include "nodes/ProgressNode.h"
#include "support/GameHarness.h"

namespace {

// A resumed game shows what it restored on the board screen's widgets: the bonus buttons'
// gauges and glow, the fame strip's marks around the current type, and the completed levels.
class LoadWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = SaveGameFixture::makeDataDirectory("miravel-save-LoadWidgets");
        ASSERT_FALSE(dataDir.empty());
    }
    void TearDown() override {
        game.reset();
        std::error_code error;
        std::filesystem::remove_all(dataDir, error);
    }

    /// A played game: level 8 current (2 … 7 won), the strip reaching type 8 with the best
    /// gem at 7, the thriftbox half full, the master full.
    static GameStateMessage playedGame() {
        GameStateMessage message;
        message.set_tutorial_state(1000);
        for (auto [type, x, y] : {std::tuple{7, 0, 0}, {3, 1, 0}, {1, 2, 2}}) {
            CrystalMessage* gem = message.mutable_grid()->add_crystals();
            gem->set_type(type);
            gem->set_x(x);
            gem->set_y(y);
        }
        message.mutable_fame()->set_max_value(8);
        message.mutable_fame()->set_current_value(7);
        message.mutable_dead_end();
        message.mutable_progress()->set_current_level(8);
        for (int type = 2; type <= 11; ++type) {
            LevelMessage* level = message.mutable_progress()->add_levels();
            level->set_type(type);
            level->set_completed(type < 8);
        }
        message.mutable_statistic();
        message.mutable_power()->set_amount(150);
        message.mutable_power()->set_daily_bonus(SaveGameFixture::today());
        message.mutable_power()->set_boosted(true);
        message.mutable_power()->set_reduced(true);
        message.mutable_cheatbonus()->set_progress(500.0f);
        message.mutable_upgradebonus()->set_progress(300.0f);
        message.mutable_gameservice();
        message.set_audio_enabled(true);
        return message;
    }

    void bootWith(const GameStateMessage& message) {
        const std::string device = "widgets-device";
        const std::string bytes = SaveGameFixture::scramble(message.SerializeAsString(), device);
        {
            std::ofstream out(dataDir / "data.dat", std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        HarnessOptions options;
        options.dataDirectory = dataDir.string();
        options.deviceId = device;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->boot());
        ASSERT_TRUE(game->settle());
    }

    std::filesystem::path dataDir;
    std::unique_ptr<GameHarness> game;
};

TEST_F(LoadWidgetsTest, BonusButtonsShowTheirGroupsProgress) {
    bootWith(playedGame());
    ProgressButtonNode* thriftbox = game->getGameStateNode()->getCheatBonusNode();
    ProgressButtonNode* master = game->getGameStateNode()->getUpgradeBonusNode();
    ASSERT_NE(thriftbox, nullptr);
    ASSERT_NE(master, nullptr);
    ASSERT_NE(thriftbox->getGauge(), nullptr);
    ASSERT_NE(master->getGauge(), nullptr);

    EXPECT_FLOAT_EQ(thriftbox->getGauge()->getTextureRect().size.height,
                    thriftbox->getGaugeHeight() * 0.5f);
    EXPECT_FALSE(thriftbox->isHighlighted());
    // A full master is active at once: its gauge is full and it glows.
    EXPECT_FLOAT_EQ(master->getGauge()->getTextureRect().size.height, master->getGaugeHeight());
    EXPECT_TRUE(master->isHighlighted());
}

TEST_F(LoadWidgetsTest, FameMarksStandAroundTheCurrentType) {
    bootWith(playedGame());
    FameNode* strip = game->getGameStateNode()->getFameNode();
    ASSERT_NE(strip, nullptr);
    // The two pops play on the strip's own queue, one after the other, after the board's.
    game->stepSeconds(1.0f);
    EXPECT_EQ(strip->getCurrentType(), 7);
    for (int type = 0; type <= 11; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        EffortNode* effort = strip->getEffortNode(type);
        ASSERT_NE(effort, nullptr);
        if (type > 8) {
            EXPECT_EQ(effort->getScale(), 0.0f);  // beyond the strip's reach: not shown
            continue;
        }
        EXPECT_EQ(effort->getScale(), 1.0f);
        engine::Vec2 expected = FameNode::getOuterRightEffortPosition();
        if (type == 8) {
            expected = FameNode::getInnerLeftEffortPosition();
        } else if (type == 7) {
            expected = FameNode::getCenterEffortPosition();
        } else if (type == 6) {
            expected = FameNode::getInnerRightEffortPosition();
        }
        EXPECT_EQ(effort->getPosition(), expected);
        // Reached types show their gem: at once below the centre's neighbour, popped in by
        // the opening animation for the centre and its right neighbour.
        ASSERT_NE(effort->getCrystalNode(), nullptr);
        EXPECT_NEAR(effort->getCrystalNode()->getScale(), type <= 7 ? 1.0f : 0.0f, 1e-4f);
    }
}

TEST_F(LoadWidgetsTest, CompletedLevelsShowTheirGems) {
    bootWith(playedGame());
    ProgressNode* track = game->getGameStateNode()->getProgressNode();
    ASSERT_NE(track, nullptr);
    for (int type = 2; type <= 11; ++type) {
        LevelNode* level = track->getLevelNode(type);
        ASSERT_NE(level, nullptr) << type;
        ASSERT_NE(level->getCrystalNode(), nullptr) << type;
        EXPECT_EQ(level->getCrystalNode()->getScale(), type < 8 ? 1.0f : 0.0f) << type;
    }
}

}  // namespace
