#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "MessageProto/message.pb.h"
#include "SaveGameFixture.h"
#include "engine/nodes/Label.h"
#include "nodes/PowerNode.h"
#include "platform/desktop/DesktopPlatformBackend.h"
#include "rules/PowerHelper.h"
#include "support/GameHarness.h"

namespace {

// The dump without what a restart changes on purpose: the engine clock, where the fame strip
// was scrolled by hand (a screen position, not saved; loading centres the strip on the
// board's best type), and the tutorial's screen (a resumed tutorial starts its state again).
nlohmann::json resumable(nlohmann::json dump) {
    dump.erase("frame");
    dump.erase("time");
    dump.erase("tutorial_screen");
    if (dump.contains("fame") && dump["fame"].is_object()) {
        dump["fame"].erase("centred");
    }
    return dump;
}

// A player plays, quits, and starts the game again on the same data directory: the board
// and everything around it stand exactly as they were left.
TEST(ResumeGameTest, GameResumesWhereItWasLeft) {
    const std::filesystem::path dataDir =
        SaveGameFixture::makeDataDirectory("miravel-save-ResumeGameTest");
    ASSERT_FALSE(dataDir.empty());

    HarnessOptions options;
    options.dataDirectory = dataDir.string();
    options.deviceId = "resume-device-42";
    nlohmann::json before;
    {
        GameHarness game(options);
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        const nlohmann::json opening = resumable(game.dump());
        for (auto [dx, dy] : {std::pair{-150.0f, 0.0f},
                              {0.0f, 150.0f},
                              {150.0f, 0.0f},
                              {0.0f, -150.0f},
                              {-150.0f, 0.0f}}) {
            game.swipe(dx, dy);
            ASSERT_TRUE(game.settle());
        }
        before = resumable(game.dump());
        ASSERT_NE(before, opening) << "the scripted swipes should have changed the game";
        game.shutDown();
    }
    {
        options.seed = 99;  // a different stream: nothing of the resumed state may come from it
        GameHarness game(options);
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        EXPECT_EQ(resumable(game.dump()), before) << resumable(game.dump()).dump(1) << "\n"
                                                  << before.dump(1);
    }
    std::filesystem::remove_all(dataDir);
}

// Another device's id cannot unscramble the file: that device starts a new game and its
// first save replaces the file.
TEST(ResumeGameTest, AnotherDeviceStartsANewGame) {
    const std::filesystem::path dataDir =
        SaveGameFixture::makeDataDirectory("miravel-save-AnotherDevice");
    ASSERT_FALSE(dataDir.empty());

    HarnessOptions options;
    options.dataDirectory = dataDir.string();
    options.deviceId = "first-device-0001";
    nlohmann::json fresh;
    {
        GameHarness game(options);
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        fresh = resumable(game.dump());
        game.tap(225.0f, 750.0f);  // past the tutorial's greeting to the swipe it asks for
        ASSERT_TRUE(game.settle());
        game.swipe(-150.0f, 0.0f);
        ASSERT_TRUE(game.settle());
        ASSERT_NE(resumable(game.dump()), fresh);
    }
    options.deviceId = "second-device-0002";
    {
        GameHarness game(options);
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        EXPECT_EQ(resumable(game.dump()), fresh);  // same seed: the same opening game
    }
    {
        GameHarness game(options);  // and that device now resumes its own save
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        EXPECT_EQ(resumable(game.dump()), fresh);
    }
    std::filesystem::remove_all(dataDir);
}

// A hand-made save (as a bug report would bring one) shows in the dump exactly as written,
// its one impossible gem left out.
TEST(ResumeGameTest, CraftedSaveShowsInTheDump) {
    const std::filesystem::path dataDir =
        SaveGameFixture::makeDataDirectory("miravel-save-CraftedSave");
    ASSERT_FALSE(dataDir.empty());
    const std::string device = "crafted-device";

    GameStateMessage message;
    message.set_tutorial_state(1000);
    for (auto [type, x, y] : {std::tuple{4, 0, 3}, {4, 1, 3}, {7, 3, 0}, {2, 9, 9}}) {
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
    StatisticRecordMessage* record = message.mutable_statistic()->add_records();
    record->set_key(1011);
    record->set_value(2);
    message.mutable_power()->set_amount(4321);
    // Taken on the harness's day, so the start-up grants no daily bonus over the crafted amount.
    message.mutable_power()->set_daily_bonus(HarnessOptions::DEFAULT_DAY);
    message.mutable_power()->set_boosted(true);
    message.mutable_power()->set_reduced(true);
    message.mutable_cheatbonus()->set_progress(500.0f);
    message.mutable_upgradebonus()->set_progress(40.0f);
    AchievementMessage* achievement = message.mutable_gameservice()->add_achievements();
    achievement->set_type(6);
    achievement->set_achieved(true);
    message.set_audio_enabled(true);
    std::string bytes = message.SerializeAsString();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ device[i % device.size()]);
    }
    {
        std::ofstream out(dataDir / "data.dat", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    HarnessOptions options;
    options.dataDirectory = dataDir.string();
    options.deviceId = device;
    GameHarness game(options);
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.settle());
    const nlohmann::json dump = game.dump();
    EXPECT_EQ(dump["tutorial_state"], 1000);
    EXPECT_EQ(dump["power"], 4321);
    EXPECT_EQ(dump["current_level"], 8);
    EXPECT_EQ(dump["completed_levels"], nlohmann::json({2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(dump["fame"]["max"], 8);
    EXPECT_EQ(dump["fame"]["current"], 7);
    EXPECT_EQ(dump["grid"], nlohmann::json::parse(R"([{"x":0,"y":3,"type":4},
        {"x":1,"y":3,"type":4},{"x":3,"y":0,"type":7}])"));
    EXPECT_EQ(dump["statistic"], nlohmann::json::parse(R"({"1011":2})"));
    EXPECT_EQ(dump["achievements"], nlohmann::json({6}));
    EXPECT_EQ(dump["thriftbox"], 500);
    EXPECT_EQ(dump["master"], 40);
    EXPECT_EQ(dump["dead_end"], false);
    // Every power counter (the board's, the bonus panels') shows the loaded amount.
    const std::vector<PowerNode*> counters = PowerHelper::getPowerNodes(game.getRootNode());
    EXPECT_FALSE(counters.empty());
    for (PowerNode* counter : counters) {
        ASSERT_NE(counter->getAmountLabel(), nullptr);
        EXPECT_EQ(counter->getAmountLabel()->getString(), "4321");
    }
    game.shutDown();
    std::filesystem::remove_all(dataDir);
}

// The desktop keeps its device id in the data folder: the folder copied to another machine
// (another machine id) opens the same game there, and the machine's own id is not asked.
TEST(ResumeGameTest, ADataFolderCopiedToAnotherMachineKeepsItsGame) {
    const std::filesystem::path dataDir =
        SaveGameFixture::makeDataDirectory("miravel-save-CopiedFolder");
    const std::filesystem::path machines =
        SaveGameFixture::makeDataDirectory("miravel-save-Machines");
    ASSERT_FALSE(dataDir.empty());
    ASSERT_FALSE(machines.empty());
    std::ofstream(machines / "first") << "first machine\n";
    std::ofstream(machines / "second") << "second machine\n";
    auto bootOn = [&](const std::string& machine, bool play, nlohmann::json& dump) {
        desktop::DesktopOptions desktopOptions;
        desktopOptions.dataDirectory = dataDir.string() + "/";
        desktopOptions.machineIdPaths = {(machines / machine).string()};
        HarnessOptions options;
        options.dataDirectory = dataDir.string();
        options.backend = std::make_shared<desktop::DesktopPlatformBackend>(desktopOptions);
        GameHarness game(options);
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        if (play) {
            game.swipe(-150.0f, 0.0f);  // past the opening: a new game could not look alike
            ASSERT_TRUE(game.settle());
        }
        dump = resumable(game.dump());
    };
    nlohmann::json played;
    bootOn("first", true, played);
    nlohmann::json resumed;
    bootOn("second", false, resumed);
    EXPECT_EQ(resumed, played);
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove_all(machines);
}

}  // namespace
