// The analytic reports where the game makes them: every button of the board and the panels
// reports a click event of the table, a tap reports it without parameters, and a panel's
// opening reports the panel with the game-state parameters.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "nodes/ButtonNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "shell/MainScene.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

namespace {

std::vector<ButtonNode*> everyButton(engine::Node* root) {
    std::vector<ButtonNode*> buttons;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (auto* button = dynamic_cast<ButtonNode*>(node)) {
            buttons.push_back(button);
        }
        for (engine::Node* child : node->getChildren()) {
            walk(child);
        }
    };
    walk(root);
    return buttons;
}

// Every button the game builds carries a tag of the click table; only the panels' close
// buttons share theirs.
TEST(AnalyticPlacesTest, EveryButtonReportsAClickOfTheTable) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    const std::vector<ButtonNode*> buttons = everyButton(game.getMainScene());
    std::multiset<int> tags;
    for (const ButtonNode* button : buttons) {
        EXPECT_NE(AnalyticHelper::buttonTypeToEvent(button->getTag()), AnalyticEvent::UNKNOWN)
            << "the button of " << button->getEventName() << " has tag " << button->getTag();
        tags.insert(button->getTag());
    }
    for (int tag : tags) {
        if (tag != 6) {
            EXPECT_EQ(tags.count(tag), 1u) << "tag " << tag << " is one button's";
        }
    }
    // The board's own and the four panels' with content of this issue.
    for (int tag : {1, 2, 5, 19, 20, 21, 25, 29, 61, 62, 63, 64, 65, 67, 68}) {
        EXPECT_EQ(tags.count(tag), 1u) << "a button with tag " << tag;
    }
}

// A tap reports its click in the two-string form; the fame arrow is one of the board's.
TEST(AnalyticPlacesTest, ATapReportsItsClickWithoutParameters) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.settle());
    game.getFakeBackend()->clearCalls();
    ButtonNode* left = game.getGameStateNode()->getFameNode()->getLeftButton();
    ASSERT_NE(left, nullptr);
    const engine::Vec2 at = left->getParent()->convertToWorldSpace(left->getPosition());
    game.tap(at.x, at.y);
    const auto reports = game.getFakeBackend()->getCalls("logEvent");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arguments, (std::vector<std::string>{"BUTTON", "CLICK_FAME_MOVE_LEFT"}));
    EXPECT_FALSE(reports[0].withParameters);
}

// Opening a panel reports it with the game-state parameters.
TEST(AnalyticPlacesTest, APanelReportsItsOpeningWithTheGameState) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.settle());
    game.getFakeBackend()->clearCalls();
    game.key(engine::EventKeyboard::KeyCode::KEY_BACK);
    const auto reports = game.getFakeBackend()->getCalls("logEvent");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arguments, (std::vector<std::string>{"MODAL", "OPEN_MENU"}));
    EXPECT_TRUE(reports[0].withParameters);
    EXPECT_EQ(reports[0].parameters.at("LEVEL_NUMBER"), "1");
    EXPECT_EQ(reports[0].parameters.count("POWER_COUNT"), 1u);
}

}  // namespace
