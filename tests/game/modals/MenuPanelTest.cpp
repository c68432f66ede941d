// The menu and the info panel in the running game: what the menu holds, the one sound button
// it shows, where its buttons lead, and the credits.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/nodes/Label.h"
#include "modals/InitInfoNodeStrategy.h"
#include "modals/InitMenuNodeStrategy.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "nodes/ModalButtonNode.h"
#include "support/CaseName.h"

namespace {

using Ids = std::vector<int>;
using Menu = InitMenuNodeStrategy;

class MenuPanelTest : public MenuFixture {
protected:
    ModalNode* menu() const { return panel(ModalId::MENU); }
    ModalButtonNode* menuButton(int tag) const { return button(ModalId::MENU, tag); }
    static std::string text(const ModalButtonNode* button) {
        return button && button->getTextLabel() ? button->getTextLabel()->getString() : "";
    }
    /// The sound buttons shown, by tag.
    Ids shownSoundButtons() const {
        Ids shown;
        for (int tag : {Menu::SOUND_ON_TAG, Menu::SOUND_OFF_TAG}) {
            if (menuButton(tag)->isVisible()) {
                shown.push_back(tag);
            }
        }
        return shown;
    }
};

TEST_F(MenuPanelTest, HoldsItsRowsWithTheGameService) {
    openMenu();
    EXPECT_EQ(menu()->getContentHeight(), Menu::CONTENT_HEIGHT);
    const std::map<int, std::pair<std::string, float>> rows = {
        {Menu::CONTINUE_TAG, {"CONTINUE", 490.0f}},
        {Menu::SOUND_OFF_TAG, {"SOUND OFF", 410.0f}},
        {Menu::SOUND_ON_TAG, {"SOUND ON", 410.0f}},
        {Menu::STATISTIC_TAG, {"STATISTIC", 330.0f}},
        {Menu::GAME_SERVICE_TAG, {"PLAY GAMES", 250.0f}},
        {Menu::INFO_TAG, {"INFO", 90.0f}},
    };
    for (const auto& [tag, row] : rows) {
        SCOPED_TRACE(tag);
        ModalButtonNode* button = menuButton(tag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(text(button), row.first);
        EXPECT_FLOAT_EQ(button->getPositionX(), 0.0f);
        EXPECT_FLOAT_EQ(button->getPositionY(), row.second);
    }
    EXPECT_EQ(menuButton(Menu::CONTINUE_TAG)->getEventName(), EventType::MODAL_CLOSE);
    EXPECT_EQ(menuButton(Menu::SOUND_ON_TAG)->getEventName(), EventType::AUDIO_SWITCH);
    EXPECT_EQ(menuButton(Menu::SOUND_OFF_TAG)->getEventName(), EventType::AUDIO_SWITCH);
    EXPECT_EQ(menuButton(Menu::STATISTIC_TAG)->getEventName(), EventType::MENU_STATISTIC);
    EXPECT_EQ(menuButton(Menu::GAME_SERVICE_TAG)->getEventName(), EventType::MENU_GAME_SERVICE);
    EXPECT_EQ(menuButton(Menu::INFO_TAG)->getEventName(), EventType::MENU_INFO);
    EXPECT_NE(menu()->getChildByTag(ModalNode::CLOSE_BUTTON_TAG), nullptr);
}

// Without a game service the row is left out and every row above the info button stands one
// row lower.
TEST_F(MenuPanelTest, WithoutTheGameServiceTheUpperRowsStandOneRowLower) {
    bootAndSettle(&saved);
    engine::RefPtr<ModalNode> bare(ModalNode::create());
    Menu::fillMenu(bare.get(), false);
    EXPECT_EQ(bare->getContentHeight(), Menu::CONTENT_HEIGHT_WITHOUT_SERVICE);
    EXPECT_EQ(bare->getModalNode(Menu::GAME_SERVICE_TAG), nullptr);
    const std::map<int, float> rows = {
        {Menu::CONTINUE_TAG, 410.0f},  {Menu::SOUND_OFF_TAG, 330.0f}, {Menu::SOUND_ON_TAG, 330.0f},
        {Menu::STATISTIC_TAG, 250.0f}, {Menu::INFO_TAG, 90.0f},
    };
    for (const auto& [tag, y] : rows) {
        ASSERT_NE(bare->getModalNode(tag), nullptr) << tag;
        EXPECT_FLOAT_EQ(bare->getModalNode(tag)->getPositionY(), y) << tag;
    }
}

// Exactly one sound button shows: the one that switches to the other state. Tapping it
// switches once (the hidden one in the same place takes no touch) and the menu shows the
// other one at once.
TEST_F(MenuPanelTest, ShowsTheOneSoundButtonThatSwitches) {
    openMenu();
    ASSERT_TRUE(state()->isAudioEnabled());
    EXPECT_EQ(shownSoundButtons(), Ids{Menu::SOUND_OFF_TAG});

    tapNode(menuButton(Menu::SOUND_OFF_TAG));
    EXPECT_FALSE(state()->isAudioEnabled());
    EXPECT_EQ(shownSoundButtons(), Ids{Menu::SOUND_ON_TAG});
    ASSERT_TRUE(game->settle());

    tapNode(menuButton(Menu::SOUND_ON_TAG));
    EXPECT_TRUE(state()->isAudioEnabled());
    EXPECT_EQ(shownSoundButtons(), Ids{Menu::SOUND_OFF_TAG});
    EXPECT_EQ(clicks(), (std::vector<std::string>{"CLICK_AUDIO_OFF", "CLICK_AUDIO_ON"}));
}

// A game saved with the sound off opens the menu offering "SOUND ON".
TEST_F(MenuPanelTest, ASilentGameOffersSoundOn) {
    saved.set_audio_enabled(false);
    openMenu();
    EXPECT_EQ(shownSoundButtons(), Ids{Menu::SOUND_ON_TAG});
}

TEST_F(MenuPanelTest, ContinueClosesTheMenu) {
    openMenu();
    tapNode(menuButton(Menu::CONTINUE_TAG));
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), Ids{});
    EXPECT_EQ(visibleIds(), Ids{});
    EXPECT_FALSE(isGrey());
    EXPECT_EQ(clicks(), std::vector<std::string>{"CLICK_CONTINUE"});
}

struct LeadRow {
    const char* name;
    int tag;
    int panel;
    const char* click;
};

class MenuLeadTest : public MenuPanelTest, public ::testing::WithParamInterface<LeadRow> {};

// Each panel button opens its panel over the menu, and its click is reported.
TEST_P(MenuLeadTest, OpensItsPanelOverTheMenu) {
    openFromMenu(GetParam().tag);
    EXPECT_EQ(openIds(), (Ids{ModalId::MENU, GetParam().panel}));
    EXPECT_EQ(visibleIds(), Ids{GetParam().panel});
    EXPECT_EQ(clicks(), std::vector<std::string>{GetParam().click});
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuLeadTest,
                         ::testing::Values(LeadRow{"statistic", Menu::STATISTIC_TAG,
                                                   ModalId::STATISTIC, "CLICK_STATISTIC"},
                                           LeadRow{"game service", Menu::GAME_SERVICE_TAG,
                                                   ModalId::GAME_SERVICE, "CLICK_GAME_SERVICE"},
                                           LeadRow{"info", Menu::INFO_TAG, ModalId::INFO,
                                                   "CLICK_INFO"}),
                         CaseName());

// The credits: every role this game's makers filled names them, and the two typefaces the
// texts are drawn with name their authors and their licence.
TEST_F(MenuPanelTest, TheInfoPanelCreditsTruthfully) {
    bootAndSettle(&saved);
    std::vector<std::string> lines;
    for (engine::Node* child :
         panel(ModalId::INFO)->getScrollView()->getInnerContainer()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            lines.push_back(label->getString());
            EXPECT_FLOAT_EQ(label->getPositionX(), 0.0f) << label->getString();
        }
    }
    const std::vector<std::string> expected = {
        "PRODUCERS:",
        "MIRAVEL CONTRIBUTORS",
        "GAME DESIGNER:",
        "MIRAVEL CONTRIBUTORS",
        "ART DESIGNER:",
        "MIRAVEL CONTRIBUTORS",
        "SOUND DESIGNER:",
        "MIRAVEL CONTRIBUTORS",
        "DEVELOPER:",
        "MIRAVEL CONTRIBUTORS",
        "FONTS (SIL OPEN FONT LICENSE 1.1):",
        "LEAGUE SPARTAN BY MICAH RICH,",
        "CAROLINE HADILAKSONO AND TYLER FINCK",
        "COMIC NEUE BY CRAIG ROZYNSKI,",
        "HRANT PAPAZIAN AND BRANDON SCHOECH",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(panel(ModalId::INFO)->getContentHeight(), static_cast<int>(ModalNode::VIEW_HEIGHT));
}

}  // namespace
