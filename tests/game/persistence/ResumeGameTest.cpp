#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameHarness.h"

namespace {

// The dump without what a restart changes on purpose: the engine clock.
nlohmann::json resumable(nlohmann::json dump) {
    dump.erase("frame");
    dump.erase("time");
    return dump;
}

// A player plays, quits, and starts the game again on the same data directory: the board
// and everything around it stand exactly as they were left.
TEST(ResumeGameTest, GameResumesWhereItWasLeft) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / "miravel-save-ResumeGameTest";
    std::filesystem::remove_all(dataDir);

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
        std::filesystem::temp_directory_path() / "miravel-save-AnotherDevice";
    std::filesystem::remove_all(dataDir);

    HarnessOptions options;
    options.dataDirectory = dataDir.string();
    options.deviceId = "first-device-0001";
    nlohmann::json fresh;
    {
        GameHarness game(options);
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        fresh = resumable(game.dump());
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

}  // namespace
