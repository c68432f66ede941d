#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "action/EventType.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "platform/desktop/DesktopPlatformBackend.h"
#include "shell/PlatformDirector.h"

namespace {

namespace fs = std::filesystem;

class DesktopPlatformBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("miravel-desktop-") + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        PlatformDirector::setBackend(nullptr);
        engine::Director::getInstance()->purge();
        fs::remove_all(dir);
    }

    std::shared_ptr<desktop::DesktopPlatformBackend> makeBackend(std::string deviceId = "") {
        desktop::DesktopOptions options;
        options.dataDirectory = dir.string() + "/";
        options.machineIdPath = (dir / "no-machine-id").string();
        options.deviceIdOverride = std::move(deviceId);
        auto backend = std::make_shared<desktop::DesktopPlatformBackend>(options);
        PlatformDirector::setBackend(backend);
        return backend;
    }

    static void step() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    fs::path dir;
};

TEST_F(DesktopPlatformBackendTest, AnalyticEventsAreAppendedAsJsonLines) {
    makeBackend();
    PlatformDirector::getInstance()->logEvent("TUTORIAL", "COMPLETE_HORIZONTAL_SWIPE");
    PlatformDirector::getInstance()->logEvent("LEVEL", "COMPLETE_LEVEL_01",
                                              {{"LEVEL_NUMBER", "1"}, {"POWER_COUNT", "20"}});

    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(nlohmann::json::parse(first),
              (nlohmann::json{{"category", "TUTORIAL"}, {"event", "COMPLETE_HORIZONTAL_SWIPE"}}));
    auto parsed = nlohmann::json::parse(second);
    EXPECT_EQ(parsed["event"], "COMPLETE_LEVEL_01");
    EXPECT_EQ(parsed["parameters"]["POWER_COUNT"], "20");
}

TEST_F(DesktopPlatformBackendTest, SignOutCompletesOnTheNextFrameAndPostsTheEvent) {
    auto backend = makeBackend();
    int posted = 0;
    auto* listener = engine::EventListenerCustom::create(EventType::GAME_SERVICE_SIGN_CHANGED,
                                                         [&](engine::EventCustom*) { ++posted; });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, 1);

    EXPECT_TRUE(PlatformDirector::getInstance()->isGameServiceSignedIn());
    PlatformDirector::getInstance()->initGameServiceSignOut();
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(backend->isGameServiceSignedIn());
    step();
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(backend->isGameServiceSignedIn());
    step();
    EXPECT_EQ(posted, 1);

    // Signed out, the service refuses unlocks, so the game tries again later.
    EXPECT_FALSE(PlatformDirector::getInstance()->unlockAchievement(3));
}

TEST_F(DesktopPlatformBackendTest, AchievementsAndLeaderboardOutliveTheBackend) {
    auto backend = makeBackend();
    EXPECT_TRUE(backend->unlockAchievement(1));
    EXPECT_TRUE(backend->unlockAchievement(6));
    EXPECT_TRUE(backend->submitLeaderboardScore(1, 1, 3));
    EXPECT_TRUE(backend->submitLeaderboardScore(1, 1, 2));  // a lower total keeps the best

    auto again = makeBackend();
    EXPECT_EQ(again->getUnlockedAchievements(), (std::set<int>{1, 6}));
    EXPECT_EQ(again->getLeaderboardScore(1), 3);
}

TEST_F(DesktopPlatformBackendTest, DamagedServiceFileStartsAfresh) {
    std::ofstream(dir / "game-service.json") << "{\"achievements\": [1, \"x\"";
    auto backend = makeBackend();
    EXPECT_TRUE(backend->getUnlockedAchievements().empty());
    EXPECT_TRUE(backend->isGameServiceSignedIn());
}

TEST_F(DesktopPlatformBackendTest, DeviceIdOverrideWinsAndIsNeverEmpty) {
    EXPECT_EQ(makeBackend("test-device")->getDeviceUID(), "test-device");
    EXPECT_FALSE(makeBackend()->getDeviceUID().empty());
}

}  // namespace
