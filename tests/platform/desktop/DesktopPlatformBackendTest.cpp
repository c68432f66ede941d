/*
 * Drives DesktopPlatformBackend through the PlatformDirector bridge, as the game does, and checks
 * the events, return values, files and screen text that result. A test calls install() first to
 * put a backend behind the bridge. Requests to sign in or out are answered on a later turn of the
 * main loop, so a test calls step() to let the answer arrive, and the fixture's listener counts
 * the answers. Backends installed one after the other in a test share the data directory, which is
 * how a next run is played.
 */
#include "platform/desktop/DesktopPlatformBackend.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "action/EventType.h"
#include "engine/base/EngineContext.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "shell/PlatformDirector.h"

namespace {

using desktop::DesktopPlatformBackend;

// The desktop backend behind the bridge, on the game clock (the director's main loop), with
// no window: its screens go to a stream of the test.
class DesktopPlatformBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback holds the fixture's this pointer, so it must not fire once the fixture is
        // gone. TearDown resets the engine before that.
        listener_ = engine::EventListenerCustom::create(
            EventType::GAME_SERVICE_SIGN_CHANGED, [this](engine::EventCustom*) {
                ++signChanges;
                // Read during the event itself, which shows whether the state had already changed
                // when the report went out.
                signedInWhenPosted.push_back(bridge()->isGameServiceSignedIn());
            });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener_, 1);
    }
    // A blank engine for the next test, with the inert platform side back.
    void TearDown() override { engine::EngineContext::getInstance().reset(); }

    // An empty deviceId stands for no override. The backend is shared with the bridge, so a test
    // that needs no direct access can ignore the result.
    std::shared_ptr<DesktopPlatformBackend> install(std::string deviceId = "") {
        desktop::DesktopOptions options;
        options.dataDirectory = dir.folder();
        // This file does not exist, which keeps the id of the machine running the tests out of
        // them.
        options.machineIdPaths = {dir.file("no-machine-id")};
        options.deviceIdOverride = std::move(deviceId);
        options.clock = clock.clock();
        // A plain pointer to a member of the fixture: the backend writes to the stream but does
        // not own it.
        options.screenOutput = &screens;
        auto backend = std::make_shared<DesktopPlatformBackend>(options);
        PlatformDirector::setBackend(backend);
        return backend;
    }

    static PlatformDirector* bridge() { return PlatformDirector::getInstance(); }
    // Runs one frame of a sixtieth of a second, in which work put off to the next frame gets its
    // turn.
    static void step() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    ScratchDirectory dir;
    TestClock clock;
    std::ostringstream screens;
    int signChanges = 0;
    std::vector<bool> signedInWhenPosted;

private:
    engine::EventListenerCustom* listener_ = nullptr;
};

TEST_F(DesktopPlatformBackendTest, SignOutAndSignInCompleteOnTheNextFrame) {
    install();
    EXPECT_TRUE(bridge()->isGameServiceSignedIn());

    bridge()->initGameServiceSignOut();
    EXPECT_EQ(signChanges, 0);
    EXPECT_TRUE(bridge()->isGameServiceSignedIn());  // not yet: the service answers later
    step();
    EXPECT_EQ(signChanges, 1);
    EXPECT_FALSE(bridge()->isGameServiceSignedIn());
    // Nothing was asked since the last frame, so a count that grows here would mean the answer is
    // repeated.
    step();
    EXPECT_EQ(signChanges, 1);

    bridge()->initGameServiceSignIn();
    step();
    EXPECT_EQ(signChanges, 2);
    // The report comes after the change, so whoever refreshes on it reads the new state.
    EXPECT_EQ(signedInWhenPosted, (std::vector<bool>{false, true}));
}

TEST_F(DesktopPlatformBackendTest, TwoRequestsInOneFrameGiveOneAnswerForTheLast) {
    install();
    bridge()->initGameServiceSignOut();
    bridge()->initGameServiceSignIn();
    step();
    step();
    // Signing out and in again ends where it began, so the state alone proves little. The count
    // does: 2 would mean both requests were answered, 0 that neither was. The second step catches
    // an answer that comes a frame late.
    EXPECT_EQ(signChanges, 1);
    EXPECT_TRUE(bridge()->isGameServiceSignedIn());
}

TEST_F(DesktopPlatformBackendTest, ABackendReplacedBeforeTheNextFrameAnswersNothing) {
    install();
    bridge()->initGameServiceSignOut();
    // The sign-out is still waiting here, and the test kept no pointer to the backend, so the
    // pending answer has to cope with a backend that may already be destroyed.
    PlatformDirector::setBackend(nullptr);
    step();
    EXPECT_EQ(signChanges, 0);
}

TEST_F(DesktopPlatformBackendTest, UnlocksOnlyWhileSignedInAndKeepsThemForTheNextRun) {
    install();
    EXPECT_TRUE(bridge()->unlockAchievement(8));
    bridge()->initGameServiceSignOut();
    step();
    EXPECT_FALSE(bridge()->unlockAchievement(9));  // refused: the game tries again later
    EXPECT_FALSE(bridge()->submitLeaderboardScore(1, 1, 1));

    // The new backend starts from the same data directory and knows the earlier one's state just
    // from what was kept there.
    auto next = install();
    EXPECT_FALSE(next->isGameServiceSignedIn());  // signed out stays signed out
    // One entry, number 8: the refused 9 was not noted for later, so it is up to the game to send
    // it again.
    EXPECT_EQ(next->getGameService().getUnlocked().size(), 1u);
    EXPECT_EQ(next->getGameService().getUnlocked().count(8), 1u);
}

TEST_F(DesktopPlatformBackendTest, TheLeaderboardKeepsTheLifetimeTotal) {
    auto backend = install();
    EXPECT_TRUE(bridge()->submitLeaderboardScore(1, 1, 1));
    // The last argument is the total that goes on the board. Storing the middle one would give 2,
    // and adding the totals up would give 4 instead of 3.
    EXPECT_TRUE(bridge()->submitLeaderboardScore(1, 2, 3));
    const auto* board = backend->getGameService().getLeaderboard(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->best.value, 3);
    EXPECT_EQ(board->latest.value, 3);
}

TEST_F(DesktopPlatformBackendTest, HeadlessTheScreensGoToStandardOutput) {
    install();
    // Achievement numbers start at 1, so 5 is the fifth line of the screen, TAMPAR.
    bridge()->unlockAchievement(5);
    bridge()->submitLeaderboardScore(1, 1, 2);
    bridge()->openAchievements();
    bridge()->openLeaderboard(1);
    EXPECT_EQ(screens.str(),
              "ACHIEVEMENTS\n"
              "FIRST STEP: LOCKED\n"
              "TORATI: LOCKED\n"
              "OUINGO: LOCKED\n"
              "VERECA: LOCKED\n"
              "TAMPAR: UNLOCKED\n"
              "MIRAVEL: LOCKED\n"
              "MIRAVEL X3: LOCKED\n"
              "SUPER: LOCKED\n"
              "AWESOME: LOCKED\n"
              "WHAT: LOCKED\n"
              "TRIPLE X3: LOCKED\n"
              "DOUBLE X5: LOCKED\n"
              "1 OF 12 UNLOCKED\n"
              "MIRAVEL LEADERBOARD\n"
              "BEST: 2\n"
              "LATEST: 2\n");
}

TEST_F(DesktopPlatformBackendTest, BothFormsOfReportLandInTheAnalyticsFile) {
    install();
    // The form without parameters must still write an empty "parameters" object, so that both
    // kinds of line have the same four members.
    bridge()->logEvent("TUTORIAL", "COMPLETE_HORIZONTAL_SWIPE");
    bridge()->logEvent("LEVEL", "COMPLETE_LEVEL_01", {{"LEVEL_NUMBER", "1"}});

    std::istringstream text(dir.read(DesktopPlatformBackend::ANALYTICS_FILE));
    std::vector<nlohmann::json> reports;
    for (std::string line; std::getline(text, line);) {
        reports.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (nlohmann::json{{"time", "2025-06-01T09:30:00.000Z"},
                                          {"category", "TUTORIAL"},
                                          {"event", "COMPLETE_HORIZONTAL_SWIPE"},
                                          {"parameters", nlohmann::json::object()}}));
    // nlohmann turns a braced list of pairs that start with a string into an object, so this
    // compares with {"LEVEL_NUMBER": "1"} and not with an array.
    EXPECT_EQ(reports[1]["parameters"], (nlohmann::json{{"LEVEL_NUMBER", "1"}}));
}

TEST_F(DesktopPlatformBackendTest, ThereIsNoInviteService) {
    install();
    EXPECT_FALSE(bridge()->initFacebookInvite());
    // Completing the start-up is no change of sign-in, so the frame after it must not post one.
    bridge()->completeInit();
    step();
    EXPECT_EQ(signChanges, 0);
}

TEST_F(DesktopPlatformBackendTest, DeviceIdOverrideWinsAndIsNeverEmpty) {
    EXPECT_EQ(install("test-device")->getDeviceUID(), "test-device");
    // With no override and no machine id file to read, the backend must still come up with an id.
    EXPECT_FALSE(install()->getDeviceUID().empty());
}

}  // namespace
