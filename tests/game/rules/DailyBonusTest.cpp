#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "action/ActionDirector.h"
#include "action/ActionStep.h"
#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "game/persistence/SaveGameFixture.h"
#include "model/GameState.h"
#include "model/ModelClock.h"
#include "model/Power.h"
#include "nodes/CongratulationNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/PowerNode.h"
#include "rules/CheckDailyBonusStrategy.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticParameter.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

namespace {

constexpr int DAY = HarnessOptions::DEFAULT_DAY;  // 2024-01-01

/// Starts of the game on one data directory, each on the day the test says: a player who
/// plays, quits, and comes back on another day (or after setting the clock back).
class DailyBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = SaveGameFixture::makeDataDirectory("miravel-daily");
        ASSERT_FALSE(dataDir_.empty());
    }

    void TearDown() override {
        stopListening();
        game_.reset();
        std::error_code error;
        std::filesystem::remove_all(dataDir_, error);
    }

    /// Starts the game on `day` and lets the start-up animation play out.
    void start(int day) {
        stopListening();
        game_.reset();  // quits the last run first: one game at a time
        HarnessOptions options;
        options.dataDirectory = dataDir_.string();
        options.day = day;
        game_ = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game_->boot());
        listen();
        ASSERT_TRUE(game_->settle());
    }

    GameHarness& game() const { return *game_; }
    Power* power() const { return game_->getGameState()->getPower(); }
    std::string bannerText() const {
        engine::Label* label = game_->getGameStateNode()->getCongratulationNode()->getTextLabel();
        return label ? label->getString() : "";
    }
    std::string counterText() const {
        engine::Label* label = game_->getGameStateNode()->getPowerNode()->getAmountLabel();
        return label ? label->getString() : "";
    }
    std::vector<FakePlatformBackend::Call> dailyReports() const {
        std::vector<FakePlatformBackend::Call> reports;
        for (const FakePlatformBackend::Call& call :
             game_->getFakeBackend()->getCalls("logEvent")) {
            if (call.arguments ==
                std::vector<std::string>{AnalyticCategory::BONUS, AnalyticEvent::USE_DAILY}) {
                reports.push_back(call);
            }
        }
        return reports;
    }
    const std::vector<std::string>& sounds() const { return sounds_; }

private:
    // The boot's start-up request has already asked for its sounds when `boot` returns, but
    // they play (and post their requests) only as the animation runs.
    void listen() {
        sounds_.clear();
        listener_ = engine::EventListenerCustom::create(
            EventType::PLAY_AUDIO, [this](engine::EventCustom* event) {
                if (auto* name = static_cast<EventData<std::string>*>(event->getUserData())) {
                    sounds_.push_back(name->getValue());
                }
            });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener_.get(), 0);
    }
    void stopListening() {
        if (listener_ && game_ && game_->isBooted()) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
                listener_.get());
        }
        listener_ = nullptr;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<GameHarness> game_;
    engine::RefPtr<engine::EventListenerCustom> listener_;
    std::vector<std::string> sounds_;
};

// A new player gets the bonus at the very first start: 20 power on the banner, the counter
// running up to it with its sound, one report made before the power came in.
TEST_F(DailyBonusTest, ANewPlayerGetsItAtTheFirstStart) {
    start(DAY);
    EXPECT_EQ(power()->getAmount(), 20);
    EXPECT_EQ(power()->getDailyBonus(), DAY);
    EXPECT_EQ(bannerText(), "DAILY BONUS 20");
    EXPECT_EQ(counterText(), "20");
    EXPECT_NE(std::find(sounds().begin(), sounds().end(), AudioEffect::BONUS_APPEAR),
              sounds().end());
    EXPECT_NE(std::find(sounds().begin(), sounds().end(), AudioEffect::POWER_UP_1), sounds().end());
    const auto reports = dailyReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].parameters.at(AnalyticParameter::POWER_COUNT), "0");
    // The banner went back below the screen after its hold.
    EXPECT_FALSE(game().getGameStateNode()->getCongratulationNode()->isWaiting());
}

struct ComebackRow {
    const char* name;
    int firstDay;
    int secondDay;
    int gain;  // at the second start
};

class ComebackTest : public DailyBonusTest, public ::testing::WithParamInterface<ComebackRow> {};

// Once per UTC day; a clock set back pays 10 per day it went back, doubled. Either way the
// day of the start is stored, so the next start on it gives nothing.
TEST_P(ComebackTest, PaysOncePerDay) {
    const ComebackRow& row = GetParam();
    start(row.firstDay);
    ASSERT_EQ(power()->getAmount(), 20);
    start(row.secondDay);
    EXPECT_EQ(power()->getAmount(), 20 + row.gain);
    EXPECT_EQ(power()->getDailyBonus(), row.secondDay);
    EXPECT_EQ(counterText(), std::to_string(20 + row.gain));
    EXPECT_EQ(bannerText(), row.gain > 0 ? "DAILY BONUS " + std::to_string(row.gain) : "");
    EXPECT_EQ(dailyReports().size(), row.gain > 0 ? 1u : 0u);
    start(row.secondDay);
    EXPECT_EQ(power()->getAmount(), 20 + row.gain);
    EXPECT_TRUE(dailyReports().empty());
}

INSTANTIATE_TEST_SUITE_P(Days, ComebackTest,
                         ::testing::Values(ComebackRow{"same day once", DAY, DAY, 0},
                                           ComebackRow{"next day", DAY, DAY + 1, 20},
                                           ComebackRow{"a year later", DAY, DAY + 366, 20},
                                           ComebackRow{"clock back one day", DAY + 1, DAY, 20},
                                           ComebackRow{"clock back three days", DAY + 3, DAY, 60},
                                           ComebackRow{"clock back from the last calendar day",
                                                       ModelClock::LAST_DAY, DAY,
                                                       20 * (ModelClock::LAST_DAY - DAY)}),
                         CaseName());

struct BaseRow {
    const char* name;
    int savedDay;
    int today;
    int base;
};

class DailyBaseTest : public ::testing::TestWithParam<BaseRow> {};

// However far apart the two days are, the bonus stays a number the power can hold.
TEST_P(DailyBaseTest, TenADayOrTenPerDayBackBounded) {
    EXPECT_EQ(CheckDailyBonusStrategy::getBaseAmount(GetParam().savedDay, GetParam().today),
              GetParam().base);
}

constexpr int MOST_BACK = CheckDailyBonusStrategy::MAX_DAYS_BACK;

INSTANTIATE_TEST_SUITE_P(
    Days, DailyBaseTest,
    ::testing::Values(BaseRow{"same day", DAY, DAY, 0}, BaseRow{"new player", 0, DAY, 10},
                      BaseRow{"days later", DAY, DAY + 40, 10},
                      BaseRow{"three days back", DAY + 3, DAY, 30},
                      BaseRow{"whole calendar back", ModelClock::LAST_DAY, 0, 10 * MOST_BACK},
                      BaseRow{"saved day beyond any calendar", INT_MAX, 0, 10 * MOST_BACK},
                      BaseRow{"widest gap there is", INT_MAX, INT_MIN, 10 * MOST_BACK},
                      BaseRow{"saved day far in the past", INT_MIN, DAY, 10}),
    CaseName());

// An income that would carry the counter past the int range stops at its top.
TEST_F(DailyBonusTest, ABonusOnAFullCounterSaturates) {
    start(DAY);
    power()->setAmount(INT_MAX - 5);
    ModelClock::setDay(DAY + 1);
    AnimationBuilder* builder = AnimationBuilder::create();
    ASSERT_TRUE(game().getActionDirector()->callActionHandlers(
        builder, ActionStep::CHECK_DAILY_BONUS, DataHolder::create()));
    EXPECT_EQ(power()->getAmount(), INT_MAX);
    EXPECT_EQ(power()->getDailyBonus(), DAY + 1);
}

}  // namespace
