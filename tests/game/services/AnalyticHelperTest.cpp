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
#include "support/FakePlatformBackend.h"

namespace {

TEST(AnalyticHelper, EveryButtonTagOfTheTableHasItsClick) {
    const std::pair<int, std::string> clicks[] = {
        {1, "CLICK_CONTINUE"},
        {2, "CLICK_STATISTIC"},
        {4, "CLICK_FACEBOOK"},
        {5, "CLICK_INFO"},
        {6, "CLICK_CLOSE"},
        {19, "CLICK_FAME_MOVE_LEFT"},
        {20, "CLICK_FAME_MOVE_RIGHT"},
        {21, "CLICK_MIRAVEL"},
        {22, "CLICK_BONUS_CHOICE"},
        {23, "CLICK_BONUS_RANDOM"},
        {24, "CLICK_BONUS_BEST"},
        {25, "CLICK_CHEAT"},
        {26, "CLICK_BONUS_CHEAT_1"},
        {27, "CLICK_BONUS_CHEAT_2"},
        {28, "CLICK_BONUS_CHEAT_3"},
        {29, "CLICK_UPGRADE"},
        {30, "CLICK_BONUS_UPGRADE_1"},
        {31, "CLICK_BONUS_UPGRADE_2"},
        {32, "CLICK_BONUS_UPGRADE_3"},
        {61, "CLICK_GAME_SERVICE"},
        {62, "CLICK_GAME_SERVICE_SIGN_IN"},
        {63, "CLICK_GAME_SERVICE_SIGN_OUT"},
        {64, "CLICK_ACHIEVEMENTS"},
        {65, "CLICK_MIRAVEL_LEADERBOARD"},
        {67, "CLICK_AUDIO_ON"},
        {68, "CLICK_AUDIO_OFF"},
    };
    for (const auto& [tag, event] : clicks) {
        EXPECT_EQ(AnalyticHelper::buttonTypeToEvent(tag), event) << tag;
    }
}

TEST(AnalyticHelper, TagsNoButtonStandsForAreUnknown) {
    for (int tag : {-1, 0, 3, 7, 18, 33, 40, 60, 66, 69, 1000}) {
        EXPECT_EQ(AnalyticHelper::buttonTypeToEvent(tag), AnalyticEvent::UNKNOWN) << tag;
    }
}

TEST(AnalyticHelper, PanelsAndLevelsHaveTheirEventsAndOnlyThey) {
    const std::pair<int, std::string> panels[] = {
        {0, "OPEN_MENU"},         {2, "OPEN_STATISTIC"},   {3, "OPEN_INFO"},
        {5, "OPEN_DEAD_END"},     {6, "OPEN_CHEAT_BONUS"}, {7, "OPEN_UPGRADE_BONUS"},
        {8, "OPEN_GAME_SERVICE"},
    };
    for (const auto& [id, event] : panels) {
        EXPECT_EQ(AnalyticHelper::modalTypeToEvent(id), event) << id;
    }
    for (int id : {-1, 1, 4, 9, 42}) {
        EXPECT_EQ(AnalyticHelper::modalTypeToEvent(id), AnalyticEvent::UNKNOWN) << id;
    }
    EXPECT_EQ(AnalyticHelper::levelTypeToEvent(2), "COMPLETE_LEVEL_01");
    EXPECT_EQ(AnalyticHelper::levelTypeToEvent(10), "COMPLETE_LEVEL_09");
    EXPECT_EQ(AnalyticHelper::levelTypeToEvent(11), "COMPLETE_LEVEL_10");
    for (int type : {-1, 0, 1, 12}) {
        EXPECT_EQ(AnalyticHelper::levelTypeToEvent(type), AnalyticEvent::UNKNOWN) << type;
    }
}

class AnalyticReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<FakePlatformBackend>();
        PlatformDirector::setBackend(fake);
        state = GameState::create();
    }
    void TearDown() override {
        state = nullptr;
        engine::Director::getInstance()->purge();
        engine::AutoreleasePool::getInstance().drain();
        PlatformDirector::setBackend(nullptr);
    }

    std::shared_ptr<FakePlatformBackend> fake;
    engine::RefPtr<GameState> state;
};

TEST_F(AnalyticReportTest, GameStateParametersArePlainDecimalsAndCapitalFlags) {
    state->getProgress()->setCurrentLevel(5);
    state->getPower()->setAmount(137);
    AnalyticHelper::logGameStateEvent(state.get(), AnalyticCategory::BONUS,
                                      AnalyticEvent::USE_BEST);
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"BONUS", "USE_BEST"}));
    const std::map<std::string, std::string> expected = {
        {"LEVEL_NUMBER", "4"},
        {"POWER_COUNT", "137"},
        {"POWER_BOOSTED", "TRUE"},
        {"POWER_REDUCED", "TRUE"},
    };
    EXPECT_EQ(calls[0].parameters, expected);
}

TEST_F(AnalyticReportTest, AnErrorReportAddsItsCode) {
    state->getPower()->setAmount(-3);
    AnalyticHelper::logGameStateErrorEvent(state.get(), AnalyticCategory::SOCIAL,
                                           AnalyticEvent::FAIL_FACEBOOK_INVITE, -42);
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[1], "FAIL_FACEBOOK_INVITE");
    EXPECT_EQ(calls[0].parameters.at("ERROR_CODE"), "-42");
    EXPECT_EQ(calls[0].parameters.at("POWER_COUNT"), "-3");
    EXPECT_EQ(calls[0].parameters.at("LEVEL_NUMBER"), "1");
}

TEST_F(AnalyticReportTest, WithoutGameStateTheReportGoesOutBare) {
    AnalyticHelper::logGameStateEvent(nullptr, AnalyticCategory::LEVEL, "COMPLETE_LEVEL_01");
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].parameters.empty());
}

}  // namespace
