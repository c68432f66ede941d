// The game-service panel: its layouts signed in and signed out, greyed buttons that take no
// tap, and the refresh the platform's sign-change report brings at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/nodes/Label.h"
#include "modals/InitGameServiceStrategy.h"
#include "modals/InitMenuNodeStrategy.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "nodes/ModalButtonNode.h"
#include "shell/PlatformDirector.h"
#include "support/CaseName.h"

namespace {

using Service = InitGameServiceStrategy;

/// One button as the player sees it: shown, usable, and where it stands.
struct Look {
    bool visible;
    bool enabled;
    float y;
    // Compares all three fields, the height exactly.
    bool operator==(const Look&) const = default;
};

// Googletest finds this by the argument's type and uses it in failure messages, so it has to stay
// in the namespace of Look.
void PrintTo(const Look& look, std::ostream* out) {
    *out << (look.visible ? "shown" : "hidden") << (look.enabled ? " enabled" : " disabled")
         << " at " << look.y;
}

class GameServicePanelTest : public MenuFixture {
protected:
    // Opens the panel by the player's way, through the menu, and returns with it at rest. The sign
    // state is set after the start, since the fake platform belongs to the running game, and
    // before the panel opens, since the panel is laid out by it.
    void openSignedIn(bool signedIn) {
        bootAndSettle(&saved);
        platform().signedIn = signedIn;
        back();
        ASSERT_TRUE(game->settle());
        // The service button is low in the menu's list and has to be scrolled into view before a
        // tap can reach it.
        panel(ModalId::MENU)->getScrollView()->jumpToBottom();
        tapNode(panel(ModalId::MENU)->getModalNode(InitMenuNodeStrategy::GAME_SERVICE_TAG));
        ASSERT_TRUE(game->settle());
        ASSERT_EQ(visibleIds(), std::vector<int>{ModalId::GAME_SERVICE});
        // Calls made on the way here are dropped, so tests see only what their own taps cause.
        platform().clearCalls();
    }

    FakePlatformBackend& platform() const { return *game->getFakeBackend(); }
    ModalButtonNode* serviceButton(int tag) const { return button(ModalId::GAME_SERVICE, tag); }
    // The tag must be that of a button on the panel; there is no check for null.
    Look look(int tag) const {
        const ModalButtonNode* node = serviceButton(tag);
        return {node->isVisible(), node->isEnabled(), node->getPositionY()};
    }
    /// The platform calls made since the panel opened, leaving out the reports.
    std::vector<std::string> platformCalls() const {
        // In the order made, repeats included, and adding up until the calls are cleared. Clicks
        // are checked through clicks(), and merely asking for the sign state is not an action.
        std::vector<std::string> names;
        for (const auto& call : platform().getCalls()) {
            if (call.name != "logEvent" && call.name != "isGameServiceSignedIn") {
                names.push_back(call.name);
            }
        }
        return names;
    }

    // The heights are slots 80 apart: 350, 270, 190 and 110. Signed in, the two service buttons
    // take the upper two, 190 stays empty and signing out has the lowest.
    void expectSignedInLayout() const {
        EXPECT_EQ(look(Service::SIGN_IN_TAG).visible, false);
        EXPECT_EQ(look(Service::ACHIEVEMENTS_TAG), (Look{true, true, 350.0f}));
        EXPECT_EQ(look(Service::LEADERBOARD_TAG), (Look{true, true, 270.0f}));
        EXPECT_EQ(look(Service::SIGN_OUT_TAG), (Look{true, true, 110.0f}));
        EXPECT_FALSE(serviceButton(Service::ACHIEVEMENTS_TAG)->getShadowBorder()->isVisible());
    }
    // Signing in takes the top slot and pushes the service buttons down by one, from 350 to 270
    // and from 270 to 190. They stay visible, only disabled and shaded.
    void expectSignedOutLayout() const {
        EXPECT_EQ(look(Service::SIGN_IN_TAG), (Look{true, true, 350.0f}));
        EXPECT_EQ(look(Service::ACHIEVEMENTS_TAG), (Look{true, false, 270.0f}));
        EXPECT_EQ(look(Service::LEADERBOARD_TAG), (Look{true, false, 190.0f}));
        EXPECT_EQ(look(Service::SIGN_OUT_TAG).visible, false);
        // Hidden, but still in its slot: this button does not move between the two layouts.
        EXPECT_FLOAT_EQ(look(Service::SIGN_OUT_TAG).y, 110.0f);
        EXPECT_TRUE(serviceButton(Service::ACHIEVEMENTS_TAG)->getShadowBorder()->isVisible());
        EXPECT_TRUE(serviceButton(Service::LEADERBOARD_TAG)->getShadowBorder()->isVisible());
    }
};

TEST_F(GameServicePanelTest, HoldsTheServiceNameAndItsFourButtons) {
    openSignedIn(true);
    ModalNode* service = panel(ModalId::GAME_SERVICE);
    // The content is as high as the view, so unlike the menu this panel needs no scrolling before
    // a tap.
    EXPECT_EQ(service->getContentHeight(), static_cast<int>(ModalNode::VIEW_HEIGHT));
    EXPECT_NE(service->getChildByTag(ModalNode::CLOSE_BUTTON_TAG), nullptr);
    bool titled = false;
    for (engine::Node* child : service->getScrollView()->getInnerContainer()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            titled = label->getString() == "PLAY GAMES" && label->getPositionY() == 470.0f;
        }
    }
    EXPECT_TRUE(titled) << "the service's name as title";
    const std::vector<std::pair<int, std::string>> texts = {
        {Service::SIGN_IN_TAG, "SIGN IN"},
        {Service::ACHIEVEMENTS_TAG, "ACHIEVEMENTS"},
        {Service::LEADERBOARD_TAG, "MIRAVEL LEADERBOARD"},
        {Service::SIGN_OUT_TAG, "SIGN OUT"},
    };
    for (const auto& [tag, text] : texts) {
        ASSERT_NE(serviceButton(tag), nullptr) << tag;
        EXPECT_EQ(serviceButton(tag)->getTextLabel()->getString(), text);
    }
}

TEST_F(GameServicePanelTest, SignedInTheServiceButtonsStandAtTheTop) {
    openSignedIn(true);
    expectSignedInLayout();
}

TEST_F(GameServicePanelTest, SignedOutSignInStandsAtTheTopOverGreyedButtons) {
    openSignedIn(false);
    expectSignedOutLayout();
}

// A greyed button takes no tap: no click, no report, no call.
TEST_F(GameServicePanelTest, AGreyedButtonTakesNoTap) {
    openSignedIn(false);
    // Takes away the sounds of the opening, so the last check sees only those of the two taps.
    takeSounds();
    tapNode(serviceButton(Service::ACHIEVEMENTS_TAG));
    tapNode(serviceButton(Service::LEADERBOARD_TAG));
    ASSERT_TRUE(game->settle());
    EXPECT_TRUE(platformCalls().empty());
    EXPECT_TRUE(clicks().empty());
    EXPECT_TRUE(takeSounds().empty());
}

// Signing in while the panel is open: the request goes out, and the platform's report of the
// finished sign-in rearranges the panel at once; signing out takes it back.
TEST_F(GameServicePanelTest, TheSignChangeReportRefreshesThePanelAtOnce) {
    openSignedIn(false);
    tapNode(serviceButton(Service::SIGN_IN_TAG));
    EXPECT_EQ(platformCalls(), std::vector<std::string>{"gameServiceSignIn"});
    expectSignedOutLayout();  // nothing changes before the platform says so

    // The state changes first and the report follows, because the refresh reads the state when the
    // report comes.
    platform().signedIn = true;
    PlatformDirector::getInstance()->completeGameServiceSign();
    // Checked with no step or settling in between, which is what "at once" means here.
    expectSignedInLayout();

    ASSERT_TRUE(game->settle());
    tapNode(serviceButton(Service::SIGN_OUT_TAG));
    // The list was not cleared since the first tap, so both requests are in it, in order.
    EXPECT_EQ(platformCalls(),
              (std::vector<std::string>{"gameServiceSignIn", "gameServiceSignOut"}));
    platform().signedIn = false;
    PlatformDirector::getInstance()->completeGameServiceSign();
    expectSignedOutLayout();
    EXPECT_EQ(clicks(), (std::vector<std::string>{"CLICK_GAME_SERVICE_SIGN_IN",
                                                  "CLICK_GAME_SERVICE_SIGN_OUT"}));
}

struct ServiceTapRow {
    const char* name;
    // The button to tap; the two fields after it are the one platform call and the one click
    // report expected from it.
    int tag;
    const char* call;
    const char* click;
};

class GameServiceTapTest : public GameServicePanelTest,
                           public ::testing::WithParamInterface<ServiceTapRow> {};

// Signed in, the two service buttons reach the platform and report their clicks.
TEST_P(GameServiceTapTest, ReachesThePlatform) {
    openSignedIn(true);
    tapNode(serviceButton(GetParam().tag));
    EXPECT_EQ(platformCalls(), std::vector<std::string>{GetParam().call});
    EXPECT_EQ(clicks(), std::vector<std::string>{GetParam().click});
}

// A press while the panel still slides in is dropped.
TEST_P(GameServiceTapTest, APressWhileThePanelSlidesInIsDropped) {
    // Opens the panel by hand, since openSignedIn() returns only when the slide is over.
    bootAndSettle(&saved);
    platform().signedIn = true;
    back();
    ASSERT_TRUE(game->settle());
    game->post(EventType::MENU_GAME_SERVICE);
    game->step();
    // Makes sure the slide is really running; otherwise the press would come to a panel at rest
    // and the test would prove nothing.
    ASSERT_TRUE(game->getActionDirector()->getModalQueue()->hasRunningActions());
    platform().clearCalls();
    // The button's event is posted directly, so it is the handling of the event that must drop it,
    // not a touch that missed a moving button.
    game->post(serviceButton(GetParam().tag)->getEventName());
    EXPECT_TRUE(platformCalls().empty());
    ASSERT_TRUE(game->settle());
    // Looked at again after the slide: the press must be lost, not kept back and carried out
    // later.
    EXPECT_TRUE(platformCalls().empty());
}

// Signing in has no row, because its button is hidden in the signed-in state that both tests use.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GameServiceTapTest,
    ::testing::Values(ServiceTapRow{"achievements", Service::ACHIEVEMENTS_TAG, "openAchievements",
                                    "CLICK_ACHIEVEMENTS"},
                      ServiceTapRow{"leaderboard", Service::LEADERBOARD_TAG, "openLeaderboard",
                                    "CLICK_MIRAVEL_LEADERBOARD"},
                      ServiceTapRow{"sign out", Service::SIGN_OUT_TAG, "gameServiceSignOut",
                                    "CLICK_GAME_SERVICE_SIGN_OUT"}),
    CaseName());

}  // namespace
