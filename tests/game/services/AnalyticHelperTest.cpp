/*
 * Pins the event names and parameters that analytics reports go out with. The table tests call
 * five number-to-event converters directly, one row per number, and need neither a game state nor
 * a backend. The report tests send whole events through `AnalyticHelper` and read them back from a
 * fake backend as category, event name and a map of text parameters. That backend is installed
 * through a static setter, so the fixture puts in a fresh one before each test and takes it out
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "model/Progress.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "shell/PlatformDirector.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"

namespace {

// Every number the game reports under, and numbers around and between them, which report
// `UNKNOWN`.
struct EventRow {
    // Labels the case; the test body never reads it.
    const char* name;
    // A plain function pointer, so one table covers all five converters; this works only while
    // they are static and share this signature.
    std::string (*toEvent)(int);
    int number;
    // Spelled out as text, not through `AnalyticEvent`, so a string changed on the helper's side
    // fails its row.
    std::string event;
};

class AnalyticTableTest : public ::testing::TestWithParam<EventRow> {};

TEST_P(AnalyticTableTest, NumberReportsItsEvent) {
    EXPECT_EQ(GetParam().toEvent(GetParam().number), GetParam().event);
}

// Button numbers come in separate runs: 1-2, 4-6, 19-32, 61-65 and 67-68. The `UNKNOWN` rows sit
// right outside each run (0, 3, 7, 18, 33, 60, 66, 69), with -1, 40 and 1000 further off.
constexpr auto BUTTON = &AnalyticHelper::buttonTypeToEvent;
// The one converter here for which 0 is a real number: it gives `OPEN_MENU`, while the other four
// answer `UNKNOWN`.
constexpr auto MODAL = &AnalyticHelper::modalTypeToEvent;
// The event counts from one while level types start at 2, so the suffix is the type less one, in
// two digits: 2 gives `01`, 11 gives `10`. Types 1 and 12 fall just outside.
constexpr auto LEVEL = &AnalyticHelper::levelTypeToEvent;
// Numbers 1 to 9 run without a gap, so 0 and 10 are the edges to check.
constexpr auto BONUS = &AnalyticHelper::bonusTypeToEvent;
constexpr auto ACHIEVEMENT = &AnalyticHelper::achievementTypeToEvent;

// A number that gains an event must have its `UNKNOWN` row changed too: naming modal 9, for
// example, breaks the row that expects nothing there.
INSTANTIATE_TEST_SUITE_P(
    Tags, AnalyticTableTest,
    ::testing::Values(
        EventRow{"button 1 continue", BUTTON, 1, "CLICK_CONTINUE"},
        EventRow{"button 2 statistic", BUTTON, 2, "CLICK_STATISTIC"},
        EventRow{"button 4 no button carries it", BUTTON, 4, "CLICK_FACEBOOK"},
        EventRow{"button 5 info", BUTTON, 5, "CLICK_INFO"},
        EventRow{"button 6 close", BUTTON, 6, "CLICK_CLOSE"},
        EventRow{"button 19 fame left", BUTTON, 19, "CLICK_FAME_MOVE_LEFT"},
        EventRow{"button 20 fame right", BUTTON, 20, "CLICK_FAME_MOVE_RIGHT"},
        EventRow{"button 21 Miravel", BUTTON, 21, "CLICK_MIRAVEL"},
        EventRow{"button 22 choice", BUTTON, 22, "CLICK_BONUS_CHOICE"},
        EventRow{"button 23 random", BUTTON, 23, "CLICK_BONUS_RANDOM"},
        EventRow{"button 24 best", BUTTON, 24, "CLICK_BONUS_BEST"},
        EventRow{"button 25 thriftbox", BUTTON, 25, "CLICK_CHEAT"},
        EventRow{"button 26 return 1", BUTTON, 26, "CLICK_BONUS_CHEAT_1"},
        EventRow{"button 27 return 2", BUTTON, 27, "CLICK_BONUS_CHEAT_2"},
        EventRow{"button 28 return 3", BUTTON, 28, "CLICK_BONUS_CHEAT_3"},
        EventRow{"button 29 master", BUTTON, 29, "CLICK_UPGRADE"},
        EventRow{"button 30 upgrade 1", BUTTON, 30, "CLICK_BONUS_UPGRADE_1"},
        EventRow{"button 31 upgrade 2", BUTTON, 31, "CLICK_BONUS_UPGRADE_2"},
        EventRow{"button 32 upgrade 3", BUTTON, 32, "CLICK_BONUS_UPGRADE_3"},
        EventRow{"button 61 game service", BUTTON, 61, "CLICK_GAME_SERVICE"},
        EventRow{"button 62 sign in", BUTTON, 62, "CLICK_GAME_SERVICE_SIGN_IN"},
        EventRow{"button 63 sign out", BUTTON, 63, "CLICK_GAME_SERVICE_SIGN_OUT"},
        EventRow{"button 64 achievements", BUTTON, 64, "CLICK_ACHIEVEMENTS"},
        EventRow{"button 65 leaderboard", BUTTON, 65, "CLICK_MIRAVEL_LEADERBOARD"},
        EventRow{"button 67 sound on", BUTTON, 67, "CLICK_AUDIO_ON"},
        EventRow{"button 68 sound off", BUTTON, 68, "CLICK_AUDIO_OFF"},
        EventRow{"button minus 1", BUTTON, -1, "UNKNOWN"},
        EventRow{"button 0", BUTTON, 0, "UNKNOWN"}, EventRow{"button 3", BUTTON, 3, "UNKNOWN"},
        EventRow{"button 7", BUTTON, 7, "UNKNOWN"}, EventRow{"button 18", BUTTON, 18, "UNKNOWN"},
        EventRow{"button 33", BUTTON, 33, "UNKNOWN"}, EventRow{"button 40", BUTTON, 40, "UNKNOWN"},
        EventRow{"button 60", BUTTON, 60, "UNKNOWN"}, EventRow{"button 66", BUTTON, 66, "UNKNOWN"},
        EventRow{"button 69", BUTTON, 69, "UNKNOWN"},
        EventRow{"button 1000", BUTTON, 1000, "UNKNOWN"},
        EventRow{"modal 0 menu", MODAL, 0, "OPEN_MENU"},
        EventRow{"modal 2 statistic", MODAL, 2, "OPEN_STATISTIC"},
        EventRow{"modal 3 info", MODAL, 3, "OPEN_INFO"},
        EventRow{"modal 5 dead end", MODAL, 5, "OPEN_DEAD_END"},
        EventRow{"modal 6 thriftbox", MODAL, 6, "OPEN_CHEAT_BONUS"},
        EventRow{"modal 7 master", MODAL, 7, "OPEN_UPGRADE_BONUS"},
        EventRow{"modal 8 game service", MODAL, 8, "OPEN_GAME_SERVICE"},
        EventRow{"modal minus 1", MODAL, -1, "UNKNOWN"}, EventRow{"modal 1", MODAL, 1, "UNKNOWN"},
        EventRow{"modal 4", MODAL, 4, "UNKNOWN"}, EventRow{"modal 9", MODAL, 9, "UNKNOWN"},
        EventRow{"modal 42", MODAL, 42, "UNKNOWN"},
        EventRow{"level 2", LEVEL, 2, "COMPLETE_LEVEL_01"},
        EventRow{"level 3", LEVEL, 3, "COMPLETE_LEVEL_02"},
        EventRow{"level 4", LEVEL, 4, "COMPLETE_LEVEL_03"},
        EventRow{"level 5", LEVEL, 5, "COMPLETE_LEVEL_04"},
        EventRow{"level 6", LEVEL, 6, "COMPLETE_LEVEL_05"},
        EventRow{"level 7", LEVEL, 7, "COMPLETE_LEVEL_06"},
        EventRow{"level 8", LEVEL, 8, "COMPLETE_LEVEL_07"},
        EventRow{"level 9", LEVEL, 9, "COMPLETE_LEVEL_08"},
        EventRow{"level 10", LEVEL, 10, "COMPLETE_LEVEL_09"},
        EventRow{"level 11", LEVEL, 11, "COMPLETE_LEVEL_10"},
        EventRow{"level minus 1", LEVEL, -1, "UNKNOWN"}, EventRow{"level 0", LEVEL, 0, "UNKNOWN"},
        EventRow{"level 1", LEVEL, 1, "UNKNOWN"}, EventRow{"level 12", LEVEL, 12, "UNKNOWN"},
        EventRow{"bonus 1 choice", BONUS, 1, "USE_CHOICE"},
        EventRow{"bonus 2 random", BONUS, 2, "USE_RANDOM"},
        EventRow{"bonus 3 best", BONUS, 3, "USE_BEST"},
        EventRow{"bonus 4 return 1", BONUS, 4, "USE_CHEAT_1"},
        EventRow{"bonus 5 return 2", BONUS, 5, "USE_CHEAT_2"},
        EventRow{"bonus 6 return 3", BONUS, 6, "USE_CHEAT_3"},
        EventRow{"bonus 7 one gem", BONUS, 7, "USE_UPGRADE_1"},
        EventRow{"bonus 8 two gems", BONUS, 8, "USE_UPGRADE_2"},
        EventRow{"bonus 9 three gems", BONUS, 9, "USE_UPGRADE_3"},
        EventRow{"bonus 0", BONUS, 0, "UNKNOWN"}, EventRow{"bonus 10", BONUS, 10, "UNKNOWN"},
        EventRow{"achievement 1", ACHIEVEMENT, 1, "UNLOCK_FIRST_STEP"},
        EventRow{"achievement 2", ACHIEVEMENT, 2, "UNLOCK_TORATI"},
        EventRow{"achievement 3", ACHIEVEMENT, 3, "UNLOCK_OUINGO"},
        EventRow{"achievement 4", ACHIEVEMENT, 4, "UNLOCK_VERECA"},
        EventRow{"achievement 5", ACHIEVEMENT, 5, "UNLOCK_TAMPAR"},
        EventRow{"achievement 6", ACHIEVEMENT, 6, "UNLOCK_MIRAVEL"},
        EventRow{"achievement 7", ACHIEVEMENT, 7, "UNLOCK_MIRAVEL_X3"},
        EventRow{"achievement 8", ACHIEVEMENT, 8, "UNLOCK_SUPER"},
        EventRow{"achievement 9", ACHIEVEMENT, 9, "UNLOCK_AWESOME"},
        EventRow{"achievement 10", ACHIEVEMENT, 10, "UNLOCK_WHAT"},
        EventRow{"achievement 11", ACHIEVEMENT, 11, "UNLOCK_TRIPLE_X3"},
        EventRow{"achievement 12", ACHIEVEMENT, 12, "UNLOCK_DOUBLE_X5"},
        EventRow{"achievement 0", ACHIEVEMENT, 0, "UNKNOWN"},
        EventRow{"achievement 13", ACHIEVEMENT, 13, "UNKNOWN"}),
    CaseName());

// No test here clears the fake's record, so each check for exactly one `logEvent` call also shows
// that creating the state and setting its level or power report nothing by themselves.
class AnalyticReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<FakePlatformBackend>();
        // Installed before the state is created, so whatever creation asks of the platform reaches
        // the fake.
        PlatformDirector::setBackend(fake);
        state = GameState::create();
    }
    void TearDown() override {
        // The order matters: the state goes first, then what the director and the pool still hold,
        // and the backend last, so the fake is still in place while the others are torn down.
        state = nullptr;
        engine::Director::getInstance()->purge();
        engine::AutoreleasePool::getInstance().drain();
        PlatformDirector::setBackend(nullptr);
    }

    // The test's own handle on the installed backend, used to read back the recorded calls.
    std::shared_ptr<FakePlatformBackend> fake;
    engine::RefPtr<GameState> state;
};

TEST_F(AnalyticReportTest, GameStateParametersArePlainDecimalsAndCapitalFlags) {
    // Level type 5 is reported as number 4, the same shift by one as in the level event names.
    state->getProgress()->setCurrentLevel(5);
    state->getPower()->setAmount(137);
    AnalyticHelper::logGameStateEvent(state.get(), AnalyticCategory::BONUS,
                                      AnalyticEvent::USE_BEST);
    const auto calls = fake->getCalls("logEvent");
    // Stops the test here if nothing was sent, since `calls[0]` would then index an empty vector.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"BONUS", "USE_BEST"}));
    // The whole map is compared, so an extra parameter fails as well as a missing one. The test
    // sets neither power flag: both are `TRUE` for a freshly created state.
    const std::map<std::string, std::string> expected = {
        {"LEVEL_NUMBER", "4"},
        {"POWER_COUNT", "137"},
        {"POWER_BOOSTED", "TRUE"},
        {"POWER_REDUCED", "TRUE"},
    };
    EXPECT_EQ(calls[0].parameters, expected);
}

// Large values are written whole, without grouping or exponent; a level beyond the track is
// taken as the last one, as the progress model keeps it.
TEST_F(AnalyticReportTest, LargeValuesArePlainDecimalsToo) {
    // Level 40 is held at type 11, which is reported as 10.
    state->getProgress()->setCurrentLevel(40);
    // The largest 32-bit int.
    state->getPower()->setAmount(2147483647);
    AnalyticHelper::logGameStateEvent(state.get(), AnalyticCategory::ACHIEVEMENT,
                                      AnalyticEvent::UNLOCK_WHAT);
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    // `at` throws on a missing key, so an absent parameter fails the test.
    EXPECT_EQ(calls[0].parameters.at("POWER_COUNT"), "2147483647");
    EXPECT_EQ(calls[0].parameters.at("LEVEL_NUMBER"), "10");
}

TEST_F(AnalyticReportTest, AReportWithoutParametersCarriesNone) {
    // Goes around the game state: the fixture has one, but none of its values may slip into the
    // report.
    AnalyticHelper::logEvent(AnalyticCategory::TUTORIAL, AnalyticEvent::COMPLETE_FINAL_STEP);
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"TUTORIAL", "COMPLETE_FINAL_STEP"}));
    EXPECT_TRUE(calls[0].parameters.empty());
}

TEST_F(AnalyticReportTest, AnErrorReportAddsItsCode) {
    state->getPower()->setAmount(-3);
    // The error code is added to the usual game state parameters, not sent in their place;
    // negative codes and amounts keep their sign.
    AnalyticHelper::logGameStateErrorEvent(state.get(), AnalyticCategory::SOCIAL,
                                           AnalyticEvent::FAIL_FACEBOOK_INVITE, -42);
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[1], "FAIL_FACEBOOK_INVITE");
    EXPECT_EQ(calls[0].parameters.at("ERROR_CODE"), "-42");
    EXPECT_EQ(calls[0].parameters.at("POWER_COUNT"), "-3");
    // No level was set, so this is the starting level: type 2, reported as 1.
    EXPECT_EQ(calls[0].parameters.at("LEVEL_NUMBER"), "1");
}

TEST_F(AnalyticReportTest, WithoutGameStateTheReportGoesOutBare) {
    // A null state drops the parameters but not the report: one call still reaches the backend.
    AnalyticHelper::logGameStateEvent(nullptr, AnalyticCategory::LEVEL, "COMPLETE_LEVEL_01");
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].parameters.empty());
}

}  // namespace
