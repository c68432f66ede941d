#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "action/ActionDirector.h"
#include "action/ActionQueueNode.h"
#include "action/ActionStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "action/EventType.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "nodes/ButtonNode.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

namespace {

class GameServiceRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
        platform().clearCalls();
    }

    FakePlatformBackend& platform() const { return *game.getFakeBackend(); }

    /// Keeps a queue busy for a second of game time, as a panel's slide would.
    static void occupy(ActionQueueNode* queue) {
        queue->runOrQueueAction(engine::DelayTime::create(1.0f));
        ASSERT_TRUE(queue->hasRunningActions());
    }
    ActionQueueNode* modalQueue() const { return game.getActionDirector()->getModalQueue(); }
    ActionQueueNode* mainQueue() const { return game.getActionDirector()->getMainQueue(); }

    /// The calls the platform got, by name, leaving out the reports.
    std::vector<std::string> platformCalls() const {
        std::vector<std::string> names;
        for (const auto& call : platform().getCalls()) {
            if (call.name != "logEvent" && call.name != "getDeviceUID") {
                std::string text = call.name;
                for (const auto& argument : call.arguments) {
                    text += " " + argument;
                }
                names.push_back(text);
            }
        }
        return names;
    }

    std::vector<FakePlatformBackend::Call> reports(const std::string& category) const {
        std::vector<FakePlatformBackend::Call> found;
        for (const auto& call : platform().getCalls("logEvent")) {
            if (call.arguments.at(0) == category) {
                found.push_back(call);
            }
        }
        return found;
    }

    /// The game-state parameters the reports carry in this game, with `extra` added.
    std::map<std::string, std::string> gameStateParameters(
        std::map<std::string, std::string> extra = {}) const {
        const Power* power = game.getGameState()->getPower();
        std::map<std::string, std::string> parameters = {
            {"LEVEL_NUMBER", "1"},
            {"POWER_COUNT", std::to_string(power->getAmount())},
            {"POWER_BOOSTED", power->isBoosted() ? "TRUE" : "FALSE"},
            {"POWER_REDUCED", power->isReduced() ? "TRUE" : "FALSE"},
        };
        parameters.insert(extra.begin(), extra.end());
        return parameters;
    }

    GameHarness game;
};

// --- the four buttons of the game-service panel ----------------------------------------------

struct ServiceRow {
    const char* name;
    const std::string& event;
    std::string call;  // what the platform is asked
};

class GameServiceButtonTest : public GameServiceRequestTest,
                              public ::testing::WithParamInterface<ServiceRow> {};

TEST_P(GameServiceButtonTest, AsksThePlatformWhenThePanelsRest) {
    game.post(GetParam().event);
    EXPECT_EQ(platformCalls(), std::vector<std::string>{GetParam().call});
    EXPECT_FALSE(modalQueue()->hasRunningActions()) << "these requests animate nothing";
}

// A press while a panel's actions still play on the modal queue is dropped, not kept for
// later; the same press once the queue is idle goes through.
TEST_P(GameServiceButtonTest, APressWhileTheModalQueueIsBusyIsDropped) {
    occupy(modalQueue());
    game.post(GetParam().event);
    EXPECT_TRUE(platformCalls().empty());
    ASSERT_TRUE(game.settle());
    EXPECT_TRUE(platformCalls().empty()) << "the dropped press is not replayed";
    game.post(GetParam().event);
    EXPECT_EQ(platformCalls(), std::vector<std::string>{GetParam().call});
}

// The board's queue does not hold these presses up.
TEST_P(GameServiceButtonTest, ABusyBoardDoesNotHoldThePressUp) {
    occupy(mainQueue());
    game.post(GetParam().event);
    EXPECT_EQ(platformCalls(), std::vector<std::string>{GetParam().call});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GameServiceButtonTest,
    ::testing::Values(ServiceRow{"sign in", EventType::GAME_SERVICE_SIGNIN, "gameServiceSignIn"},
                      ServiceRow{"sign out", EventType::GAME_SERVICE_SIGNOUT, "gameServiceSignOut"},
                      ServiceRow{"achievements", EventType::ACHIEVEMENTS, "openAchievements"},
                      ServiceRow{"Miravel leaderboard", EventType::MIRAVEL_LEADERBOARD,
                                 "openLeaderboard 1"}),
    CaseName());

// --- the leaderboard step reads its event from the request ---------------------------------

struct LeaderboardRow {
    const char* name;
    const char* eventName;  // null: no event in the request
    bool opens;
};

class OpenLeaderboardTest : public GameServiceRequestTest,
                            public ::testing::WithParamInterface<LeaderboardRow> {};

TEST_P(OpenLeaderboardTest, OpensTheBoardTheEventNames) {
    engine::RefPtr<DataHolder> holder(DataHolder::create());
    engine::EventCustom event(GetParam().eventName ? GetParam().eventName : "");
    if (GetParam().eventName) {
        holder->setObjectData(DataKey::LEADERBOARD_EVENT, &event);
        // An event is no engine object: the holder's default object type does not see it.
        EXPECT_EQ(holder->getObjectData(DataKey::LEADERBOARD_EVENT), nullptr);
        EXPECT_EQ(holder->getObjectData<engine::EventCustom>(DataKey::LEADERBOARD_EVENT), &event);
    }
    EXPECT_TRUE(game.getActionDirector()->callActionHandlers(nullptr, ActionStep::OPEN_LEADERBOARD,
                                                             holder.get()));
    EXPECT_EQ(platformCalls(), GetParam().opens ? std::vector<std::string>{"openLeaderboard 1"}
                                                : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Events, OpenLeaderboardTest,
                         ::testing::Values(LeaderboardRow{"the Miravel leaderboard event",
                                                          "miravel_leaderboard", true},
                                           LeaderboardRow{"another event", "achievements", false},
                                           LeaderboardRow{"no event", nullptr, false}),
                         CaseName());

// --- the sign-change report -----------------------------------------------------------------

// The platform's report refreshes the game-service panel at once, also while the modal queue
// is busy: the report has no gate.
TEST_F(GameServiceRequestTest, TheSignChangeReportRefreshesTheGameServicePanelAtOnce) {
    std::vector<void*> refreshed;
    auto* listener = engine::EventListenerCustom::create(
        EventType::MODAL_UPDATE,
        [&refreshed](engine::EventCustom* event) { refreshed.push_back(event->getUserData()); });
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(listener, 0);

    occupy(modalQueue());
    PlatformDirector::getInstance()->completeGameServiceSign();
    dispatcher->removeEventListener(listener);

    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0], game.getModalStack()->getModalNode(ModalId::GAME_SERVICE));
    // The refresh asks the platform whether a player is signed in; the game keeps no sign
    // state of its own.
    EXPECT_EQ(platformCalls(), std::vector<std::string>{"isGameServiceSignedIn"});
}

// --- invites --------------------------------------------------------------------------------

TEST_F(GameServiceRequestTest, AnInviteThePlatformTookIsReported) {
    platform().inviteAnswer = true;
    game.post(EventType::FACEBOOK_INVITE_INIT);
    EXPECT_EQ(platformCalls(), std::vector<std::string>{"initFacebookInvite"});
    const auto social = reports("SOCIAL");
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].arguments[1], "INIT_FACEBOOK_INVITE");
    EXPECT_EQ(social[0].parameters, gameStateParameters());
}

TEST_F(GameServiceRequestTest, AnInviteThePlatformDidNotTakeIsNotReported) {
    platform().inviteAnswer = false;
    game.post(EventType::FACEBOOK_INVITE_INIT);
    EXPECT_EQ(platformCalls(), std::vector<std::string>{"initFacebookInvite"});
    EXPECT_TRUE(reports("SOCIAL").empty());
}

TEST_F(GameServiceRequestTest, AnInviteStartWhileTheBoardPlaysIsDropped) {
    occupy(mainQueue());
    game.post(EventType::FACEBOOK_INVITE_INIT);
    EXPECT_TRUE(platformCalls().empty());
    EXPECT_TRUE(reports("SOCIAL").empty());
}

// The platform's two answers are only recorded, whatever plays; a failure with code 0 is
// still a failure.
TEST_F(GameServiceRequestTest, TheInviteOutcomesAreReportedWhateverPlays) {
    occupy(mainQueue());
    occupy(modalQueue());
    PlatformDirector::getInstance()->completeFacebookInvite();
    PlatformDirector::getInstance()->failFacebookInvite(0);
    PlatformDirector::getInstance()->failFacebookInvite(-17);
    const auto social = reports("SOCIAL");
    ASSERT_EQ(social.size(), 3u);
    EXPECT_EQ(social[0].arguments[1], "COMPLETE_FACEBOOK_INVITE");
    EXPECT_EQ(social[0].parameters, gameStateParameters());
    EXPECT_EQ(social[1].arguments[1], "FAIL_FACEBOOK_INVITE");
    EXPECT_EQ(social[1].parameters, gameStateParameters({{"ERROR_CODE", "0"}}));
    EXPECT_EQ(social[2].parameters.at("ERROR_CODE"), "-17");
    EXPECT_TRUE(platformCalls().empty());
}

// No control of the game starts an invite: only the platform may post the event.
TEST_F(GameServiceRequestTest, NoButtonPostsTheInviteEvent) {
    std::vector<std::string> events;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* button = dynamic_cast<ButtonNode*>(node)) {
            events.push_back(button->getEventName());
        }
        for (engine::Node* child : node->getChildren()) {
            walk(child);
        }
    };
    walk(game.getMainScene());
    ASSERT_FALSE(events.empty()) << "the board has buttons to look at";
    for (const std::string& event : events) {
        EXPECT_NE(event, EventType::FACEBOOK_INVITE_INIT);
    }
}

}  // namespace
