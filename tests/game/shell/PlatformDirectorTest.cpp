// The platform bridge: every operation reaches the installed platform side with its arguments
// and brings its answer back, the platform's three callbacks post their reports at once, the
// local answers need no platform, and the singleton goes with the director's reset (and with
// an engine reset, which also puts the inert platform side back).

#include "shell/PlatformDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "action/EventData.h"
#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/base/EngineContext.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "support/BridgeOperation.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

namespace {

// Drives the bridge against a fake platform side that records calls and gives preset answers. For
// an operation, a test calls the singleton, which passes the call to the backend set through
// setBackend, and then compares the answer with what the fake recorded. For a callback the
// direction turns: the test calls the bridge as the platform would and listens on the director's
// dispatcher for the resulting event. The backend and the singleton are global state, so the fake
// has to go in before a test's calls, and an engine reset has to follow them.
class PlatformDirectorTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformDirector::setBackend(fake); }
    // A blank engine for the next test, with the inert platform side back.
    void TearDown() override { engine::EngineContext::getInstance().reset(); }

    static PlatformDirector* bridge() { return PlatformDirector::getInstance(); }

    // GoogleTest builds a new fixture for each test, so the call list starts empty and the answers
    // start at their defaults. The test keeps its own share, so it can read the calls and change
    // the answers after the bridge has been given the fake.
    std::shared_ptr<FakePlatformBackend> fake = std::make_shared<FakePlatformBackend>();
};

// One row is one test. Arguments and answer are held as text so that operations of different types
// fit one table: unlockAchievement(7) is expected as "7" and answers "yes", while an operation
// that returns nothing answers with an empty string.
struct OperationCase {
    const char* name;  // the bridge's operation
    // Usually the same as the bridge's name, but not for signing in and out: initGameServiceSignIn
    // arrives as gameServiceSignIn.
    std::string backendName;
    std::vector<std::string> arguments;
    std::string answer;  // the fake's default answer ("yes" or "no" for a bool)
    // Takes the bridge as a parameter because the table is built before any fixture: the singleton
    // is only fetched in the test body, once the fake is in place.
    BridgeOperation call;
};

// clang-format off
const OperationCase OPERATION_CASES[] = {
    {"getDeviceUID", "getDeviceUID", {}, "fake-device",
     [](PlatformDirector* p) { return p->getDeviceUID(); }},
    {"unlockAchievement", "unlockAchievement", {"7"}, "yes",
     answering([](PlatformDirector* p) { return p->unlockAchievement(7); })},
    {"submitLeaderboardScore", "submitLeaderboardScore", {"1", "2", "5"}, "yes",
     answering([](PlatformDirector* p) { return p->submitLeaderboardScore(1, 2, 5); })},
    {"initGameServiceSignIn", "gameServiceSignIn", {}, "",
     silent([](PlatformDirector* p) { p->initGameServiceSignIn(); })},
    {"initGameServiceSignOut", "gameServiceSignOut", {}, "",
     silent([](PlatformDirector* p) { p->initGameServiceSignOut(); })},
    {"isGameServiceSignedIn", "isGameServiceSignedIn", {}, "no",
     answering([](PlatformDirector* p) { return p->isGameServiceSignedIn(); })},
    {"openAchievements", "openAchievements", {}, "",
     silent([](PlatformDirector* p) { p->openAchievements(); })},
    {"openLeaderboard", "openLeaderboard", {"1"}, "",
     silent([](PlatformDirector* p) { p->openLeaderboard(1); })},
    {"initFacebookInvite", "initFacebookInvite", {}, "yes",
     answering([](PlatformDirector* p) { return p->initFacebookInvite(); })},
    {"completeInit", "completeInit", {}, "",
     silent([](PlatformDirector* p) { p->completeInit(); })},
};
// clang-format on

class PlatformOperation : public PlatformDirectorTest,
                          public ::testing::WithParamInterface<OperationCase> {};

// The numbers passed to submitLeaderboardScore are all different (1, 2, 5), so arguments that
// change places on the way show up as a mismatch.
TEST_P(PlatformOperation, ReachesThePlatformOnceAndBringsItsAnswerBack) {
    const OperationCase& row = GetParam();
    EXPECT_EQ(row.call(bridge()), row.answer);
    // An assertion that stops the test, since the next lines read element 0. It also catches an
    // operation that asks the platform twice.
    ASSERT_EQ(fake->getCalls().size(), 1u);
    EXPECT_EQ(fake->getCalls()[0].name, row.backendName);
    EXPECT_EQ(fake->getCalls()[0].arguments, row.arguments);
}

INSTANTIATE_TEST_SUITE_P(Operations, PlatformOperation, ::testing::ValuesIn(OPERATION_CASES),
                         CaseName());

// Each value set here is the opposite of the fake's default in the table above, so a bridge that
// returned a constant would pass there and fail here.
TEST_F(PlatformDirectorTest, ThePlatformsOtherAnswersComeBackAsTheyAre) {
    fake->unlockAnswer = false;
    fake->leaderboardAnswer = false;
    fake->inviteAnswer = false;
    fake->signedIn = true;
    fake->deviceId = "another";
    EXPECT_FALSE(bridge()->unlockAchievement(1));
    EXPECT_FALSE(bridge()->submitLeaderboardScore(1, 1, 1));
    EXPECT_FALSE(bridge()->initFacebookInvite());
    EXPECT_TRUE(bridge()->isGameServiceSignedIn());
    EXPECT_EQ(bridge()->getDeviceUID(), "another");
}

TEST_F(PlatformDirectorTest, EachFormOfReportKeepsItsForm) {
    bridge()->logEvent("BUTTON", "CLICK_INFO");
    bridge()->logEvent("MODAL", "OPEN_MENU", {{"POWER_COUNT", "3"}, {"LEVEL_NUMBER", "1"}});
    // Asked for by name, so only the two reports are in the list, in the order they were made.
    const auto calls = fake->getCalls("logEvent");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"BUTTON", "CLICK_INFO"}));
    // The flag tells a report without parameters from one with an empty set of them, which the map
    // alone could not.
    EXPECT_FALSE(calls[0].withParameters);
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"MODAL", "OPEN_MENU"}));
    EXPECT_TRUE(calls[1].withParameters);
    // A std::map orders its keys, so POWER_COUNT being given first above does not matter to the
    // comparison.
    EXPECT_EQ(calls[1].parameters,
              (std::map<std::string, std::string>{{"LEVEL_NUMBER", "1"}, {"POWER_COUNT", "3"}}));
}

struct CallbackCase {
    const char* name;
    std::function<void(PlatformDirector*)> call;
    std::string event;
    // Separates an event without a payload from one whose code happens to be 0, as the last row
    // needs.
    bool hasCode;
    int code;
};

const CallbackCase CALLBACK_CASES[] = {
    {"completeGameServiceSign", [](PlatformDirector* p) { p->completeGameServiceSign(); },
     EventType::GAME_SERVICE_SIGN_CHANGED, false, 0},
    {"completeFacebookInvite", [](PlatformDirector* p) { p->completeFacebookInvite(); },
     EventType::FACEBOOK_INVITE_COMPLETE, false, 0},
    {"failFacebookInvite", [](PlatformDirector* p) { p->failFacebookInvite(17); },
     EventType::FACEBOOK_INVITE_FAIL, true, 17},
    {"failFacebookInvite with code 0", [](PlatformDirector* p) { p->failFacebookInvite(0); },
     EventType::FACEBOOK_INVITE_FAIL, true, 0},
};

class PlatformCallback : public PlatformDirectorTest,
                         public ::testing::WithParamInterface<CallbackCase> {};

// Listens for all three events at once, so a callback that posts the wrong one, or a second one
// besides its own, fails as well.
TEST_P(PlatformCallback, PostsItsReportBeforeItReturns) {
    const CallbackCase& row = GetParam();
    std::vector<std::string> posted;
    std::vector<int> codes;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<engine::EventListenerCustom*> listeners;
    for (const std::string& name :
         {EventType::GAME_SERVICE_SIGN_CHANGED, EventType::FACEBOOK_INVITE_COMPLETE,
          EventType::FACEBOOK_INVITE_FAIL}) {
        // The name is captured by value because the listener outlives the loop variable; the two
        // logs are captured by reference and so must outlive the listener.
        listeners.push_back(engine::EventListenerCustom::create(
            name, [&posted, &codes, name](engine::EventCustom* event) {
                posted.push_back(name);
                // An event without a payload has null user data and adds no code. The cast from a
                // void pointer is unchecked, so it relies on these events carrying an
                // EventData<int> whenever they carry anything.
                if (auto* data = static_cast<EventData<int>*>(event->getUserData())) {
                    codes.push_back(data->getValue());
                }
            }));
        dispatcher->addEventListenerWithFixedPriority(listeners.back(), 1);
    }

    row.call(bridge());

    // No frame runs between the call and this check, so a report put off to the next frame would
    // be missing here.
    EXPECT_EQ(posted, (std::vector<std::string>{row.event}));
    EXPECT_EQ(codes, row.hasCode ? std::vector<int>{row.code} : std::vector<int>{});
    EXPECT_TRUE(fake->getCalls().empty());  // the platform is not asked anything back
    // These listeners refer to the local logs, so they are taken off before the body returns; the
    // reset in TearDown comes only after the logs are gone.
    for (auto* listener : listeners) {
        dispatcher->removeEventListener(listener);
    }
}

INSTANTIATE_TEST_SUITE_P(Callbacks, PlatformCallback, ::testing::ValuesIn(CALLBACK_CASES),
                         CaseName());

TEST_F(PlatformDirectorTest, LocalAnswersAskNothingOfThePlatform) {
    EXPECT_EQ(bridge()->getGameServiceName(), "PLAY GAMES");
    EXPECT_TRUE(bridge()->isGameServiceEnabled());
    EXPECT_TRUE(fake->getCalls().empty());
}

TEST_F(PlatformDirectorTest, TheSingletonGoesWithTheDirectorsResetAndTheBackendStays) {
    PlatformDirector* first = bridge();
    EXPECT_EQ(bridge(), first);
    first->retain();  // kept alive here, so a new one cannot take its address
    engine::Director::getInstance()->purge();  // posts the director's reset event

    PlatformDirector* second = bridge();
    EXPECT_NE(second, first);
    EXPECT_EQ(bridge(), second);
    EXPECT_TRUE(second->unlockAchievement(3));  // the same platform side answers
    // One call on the fake from before the purge: the backend belongs to no single bridge object.
    EXPECT_EQ(fake->countCalls("unlockAchievement"), 1);
    first->release();
}

// Does without the fixture because it needs the inert platform side first, before a fake replaces
// it.
TEST(PlatformDirectorResetTest, AnEngineResetLeavesANewBridgeOnTheInertPlatformSide) {
    engine::EngineContext& context = engine::EngineContext::getInstance();
    // Clears whatever an earlier test left, so that the backend read next is the inert one.
    context.reset();
    const std::shared_ptr<PlatformBackend> inert = PlatformDirector::getBackend();
    auto fake = std::make_shared<FakePlatformBackend>();
    PlatformDirector::setBackend(fake);
    // Keeps the old bridge alive over the reset; otherwise a new one could be given the same
    // address and the comparison below would mean nothing.
    engine::RefPtr<PlatformDirector> held = PlatformDirector::getInstance();
    EXPECT_EQ(held->getDeviceUID(), fake->deviceId);

    context.reset();

    EXPECT_NE(PlatformDirector::getInstance(), held.get()) << "held elsewhere, but not the bridge";
    EXPECT_NE(PlatformDirector::getBackend(), fake);
    // The old bridge is still alive here, so a count of 1 also shows that the bridge object keeps
    // no share of the backend.
    EXPECT_EQ(fake.use_count(), 1) << "nothing of the game holds the old platform side";
    // Compared by its answer and not by pointer, so the reset is free to install another inert
    // object.
    EXPECT_EQ(PlatformDirector::getInstance()->getDeviceUID(), inert->getDeviceUID());
    held = nullptr;
    context.reset();
}

TEST(PlatformDirectorIconTest, IsANewSpriteOfTheColourOrGreyFrame) {
    GameHarness game;
    // The icons are cut from the game's sheets, so the game is booted before the frames are looked
    // up.
    ASSERT_TRUE(game.boot());
    auto* frames = engine::SpriteFrameCache::getInstance();
    using TexturePacker::MainTexture;
    PlatformDirector* bridge = PlatformDirector::getInstance();

    engine::Sprite* grey = bridge->getGameServiceIcon(true);
    engine::Sprite* colour = bridge->getGameServiceIcon(false);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(colour, nullptr);
    // Compares the frame objects themselves: the sprite must use the very frame the cache holds
    // under that name.
    EXPECT_EQ(grey->getSpriteFrame(),
              frames->getSpriteFrameByName(MainTexture::modalIconPlay_games_gray));
    EXPECT_EQ(colour->getSpriteFrame(),
              frames->getSpriteFrameByName(MainTexture::modalIconPlay_games));
    EXPECT_NE(bridge->getGameServiceIcon(true), grey);  // a new one every time
    EXPECT_EQ(grey->getParent(), nullptr);
}

}  // namespace
