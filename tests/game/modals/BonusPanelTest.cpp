/*
 * Boots games from short descriptions, brings up the bonus panels and reads what hangs in them:
 * paragraphs, buttons, prices, dividers and power icons. The dead-end panel comes up with a
 * blocked board, while the thriftbox and master panels are opened by a tap on their board buttons
 * and run through one table of rows. The fixture's helpers find nodes by text, tag or height in
 * the panel's scroll container and compare them with the expected layout. They read the game
 * booted last, so a test boots first, and after a tap it lets everything settle before it
 * measures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/IlluminatedSprite.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/rules/BonusGame.h"
#include "modals/InitCheatNodeStrategy.h"
#include "modals/InitDeadEndNodeStrategy.h"
#include "modals/InitUpgradeNodeStrategy.h"
#include "nodes/BestBonusNode.h"
#include "nodes/LabelHelper.h"
#include "nodes/ProgressButtonNode.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// All sixteen cells are filled and no gem has an equal neighbour beside, above or below it. The
// highest type is the single 5 in the last row, which the "BEST" button has to show.
const Board BLOCKED = {"0121", "1030", "0141", "1050"};

class BonusPanelTest : public BonusGameTest {
protected:
    /// The panel's paragraph with that text, or null.
    engine::Label* findText(int panelId, const std::string& text) const {
        // Only direct children of the scroll container are searched, so a label inside a button is
        // not taken for a paragraph. The text must match in full.
        for (engine::Node* child :
             panel(panelId)->getScrollView()->getInnerContainer()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == text) {
                return label;
            }
        }
        return nullptr;
    }
    /// A paragraph as the panels set them: hanging from its middle top, centred, wrapped.
    void expectTextBlock(int panelId, const std::string& text, float y,
                         const engine::Color3B& colour) const {
        SCOPED_TRACE(text);
        engine::Label* label = findText(panelId, text);
        ASSERT_NE(label, nullptr);
        // As the anchor is the middle of the top edge, y is where the text begins: a caption at
        // 440 grows downwards, however many lines it wraps to, and x = 0 is the panel's middle.
        EXPECT_EQ(label->getPosition(), (engine::Vec2{0.0f, y}));
        EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0.5f, 1.0f}));
        EXPECT_EQ(label->getAlignment(), engine::TextHAlignment::CENTER);
        EXPECT_EQ(label->getMaxLineWidth(), 270.0f);
        EXPECT_EQ(label->getFontFile(), LabelHelper::SMALL_FONT);
        EXPECT_EQ(label->getColor(), colour);
    }
    /// A bonus button: where it stands, its text and the cost it shows with the halved mark.
    void expectButton(int panelId, int tag, const std::string& text, float y,
                      const std::string& cost) const {
        // The trace names the button in a failure, since one test calls this helper for several of
        // them.
        SCOPED_TRACE(text);
        BonusNode* bonus = button(panelId, tag);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->getPosition(), (engine::Vec2{0.0f, y}));
        EXPECT_EQ(bonus->getTextLabel()->getString(), text);
        EXPECT_EQ(bonus->getCostLabel()->getString(), cost);
        // The button has a node for each of the two marks, so both are checked: the halved one
        // shows and the plain one must not show with it.
        EXPECT_TRUE(bonus->getReducedPowerIcon()->isVisible());
        EXPECT_FALSE(bonus->getPowerIcon()->isVisible());
    }
    /// Whether the panel's divider stands at that height.
    bool hasDivider(int panelId, float y) const {
        // A divider has no tag or text to go by. It is known by its picture, the same frame object
        // that the cache hands out, and by its exact height.
        engine::SpriteFrame* divider =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("modal/divider");
        for (engine::Node* child :
             panel(panelId)->getScrollView()->getInnerContainer()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrame() == divider && sprite->getPositionY() == y) {
                return true;
            }
        }
        return false;
    }
    // Knows only the two groups: an id other than the thriftbox's gives the master's button.
    ProgressButtonNode* groupButton(int panelId) const {
        GameStateNode* screen = game().getGameStateNode();
        return panelId == ModalId::CHEAT_BONUS ? screen->getCheatBonusNode()
                                               : screen->getUpgradeBonusNode();
    }
};

// The dead-end panel: its texts, its three bonuses with their halved prices, the board's best
// gem on the "BEST" button, and no close button (a blocked board must be freed).
TEST_F(BonusPanelTest, TheDeadEndPanelOffersThreeWaysOut) {
    // The panel is open from the start, without a tap. A power of 100 is more than the dearest
    // offer, 45, so the offers are not looked at with too little power to pay.
    boot({.board = BLOCKED, .level = 6, .power = 100, .deadEnd = true});
    ASSERT_EQ(currentPanel(), panel(ModalId::DEAD_END));

    expectTextBlock(ModalId::DEAD_END, "NO TURNS LEFT", 470.0f, LabelHelper::BROWN);
    expectTextBlock(ModalId::DEAD_END,
                    "You can choose 3 gems to remove by yourself or entrust it to fortune.", 440.0f,
                    engine::Color3B::BLACK);
    expectTextBlock(ModalId::DEAD_END, "Or you simply can remove your best gem.", 175.0f,
                    engine::Color3B::BLACK);
    EXPECT_TRUE(hasDivider(ModalId::DEAD_END, 195.0f));
    expectButton(ModalId::DEAD_END, 22, "CHOICE x3", 335.0f, "45");
    expectButton(ModalId::DEAD_END, 23, "RANDOM x3", 255.0f, "30");
    expectButton(ModalId::DEAD_END, 24, "BEST", 90.0f, "5");
    for (int tag : {22, 23, 24}) {
        EXPECT_TRUE(button(ModalId::DEAD_END, tag)->isEnabled());
    }
    // The other offers are plain bonus buttons to this test; this one must also be of the kind
    // that carries a gem.
    auto* best = dynamic_cast<BestBonusNode*>(button(ModalId::DEAD_END, 24));
    ASSERT_NE(best, nullptr);
    // Types count from 0 and pictures from 1, so type 5 is drawn with "crystal/06/crystal".
    EXPECT_EQ(best->getCrystalNode()->getCrystal()->getType(), 5);
    EXPECT_EQ(best->getCrystalNode()->getPicture()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("crystal/06/crystal"));
    EXPECT_EQ(panel(ModalId::DEAD_END)->getContentHeight(), 495);
    EXPECT_EQ(panel(ModalId::DEAD_END)->getChildByTag(ModalNode::CLOSE_BUTTON_TAG), nullptr);
}

// Each opening refreshes the panel: the "BEST" button follows the board's best gem.
TEST_F(BonusPanelTest, TheBestButtonFollowsTheBoard) {
    boot({.board = BLOCKED, .level = 8, .power = 100, .deadEnd = true});
    tapBonus(ModalId::DEAD_END, 22);  // into the choice, and out again with the best changed
    // Set while the panel is put away for the choice. Type 7 outranks the 5 that was best at the
    // start, so a button still showing the old gem is told apart.
    gemAt(2, 0)->setType(7);
    // In the choice the back key brings the dead-end panel in again, and that is the opening under
    // test.
    game().key(engine::EventKeyboard::KeyCode::KEY_BACK);
    settleAll();

    ASSERT_EQ(currentPanel(), panel(ModalId::DEAD_END));
    auto* best = dynamic_cast<BestBonusNode*>(button(ModalId::DEAD_END, 24));
    EXPECT_EQ(best->getCrystalNode()->getCrystal()->getType(), 7);
}

struct GroupPanelRow {
    const char* name;
    int panelId;
    // Progress made so far, out of 1000 for the thriftbox and out of 300 for the master; the
    // caption shows what is left.
    int progress;
    std::string caption;
    std::vector<std::string> texts;  // the three buttons, top first
    // In the order of the texts, already halved, as the buttons show them.
    std::vector<std::string> costs;
};

// Each group appears once unfinished and once full. At 850 of 1000 the caption must ask for 150,
// at 260 of 300 for 40. Offers and prices are the same in both rows, since being full changes only
// the caption and whether the buttons work.
const GroupPanelRow GROUP_PANELS[] = {
    {"thriftbox with 150 to go",
     ModalId::CHEAT_BONUS,
     850,
     "Thriftbox lets you return spent ancient power. But it's not active for now. You have to "
     "spend 150 ancient power to activate it.",
     {"+500 ANCIENT POWER", "+1000 ANCIENT POWER", "+1300 ANCIENT POWER"},
     {"75", "150", "175"}},
    {"full thriftbox",
     ModalId::CHEAT_BONUS,
     1000,
     "Thriftbox lets you return spent ancient power. It's active and you can choose your return "
     "volume.",
     {"+500 ANCIENT POWER", "+1000 ANCIENT POWER", "+1300 ANCIENT POWER"},
     {"75", "150", "175"}},
    {"master with 40 to go",
     ModalId::UPGRADE_BONUS,
     260,
     "Master lets you perfect any gems, except best ones. But it's not active for now. You have "
     "to earn 40 action points to activate it.",
     {"1 GEM", "2 GEMS", "3 GEMS"},
     {"110", "220", "275"}},
    {"full master",
     ModalId::UPGRADE_BONUS,
     300,
     "Master lets you perfect any gems, except best ones. It's active and you can choose your "
     "option.",
     {"1 GEM", "2 GEMS", "3 GEMS"},
     {"110", "220", "275"}},
};

class GroupPanelTest : public BonusPanelTest,
                       public ::testing::WithParamInterface<GroupPanelRow> {};

// The thriftbox and the master panels, opened by their board buttons: the title, the caption
// that says whether the group is full or what is still missing, the three offers with their
// amounts and halved prices, greyed and deaf to taps until the group is full.
TEST_P(GroupPanelTest, ShowsTheGroupAsItStands) {
    const GroupPanelRow& row = GetParam();
    const bool cheat = row.panelId == ModalId::CHEAT_BONUS;
    // Worked out from the progress, so a row cannot contradict itself.
    const bool full = row.progress == (cheat ? 1000 : 300);
    // Only the group under test has progress; the other stays at 0. The power of 1000 is above the
    // dearest offer, 275, so a disabled button can't be put down to a lack of power.
    boot({.board = {"....", "....", "....", "1.2."},
          .level = 3,
          .power = 1000,
          .thriftbox = cheat ? row.progress : 0,
          .master = cheat ? 0 : row.progress});
    // Forgets the sounds of the start, leaving those of the opening to be compared.
    clearSounds();
    tapNode(groupButton(row.panelId));
    settleAll();
    ASSERT_EQ(currentPanel(), panel(row.panelId));
    EXPECT_THAT(soundsBesideClicks(), ElementsAre(AudioEffect::MENU_APPEAR));

    expectTextBlock(row.panelId, cheat ? "MIRAVEL THRIFTBOX" : "GEMS MASTER", 470.0f,
                    LabelHelper::BROWN);
    expectTextBlock(row.panelId, row.caption, 440.0f, engine::Color3B::BLACK);
    EXPECT_EQ(findText(row.panelId, row.caption)->getTag(), 42);
    EXPECT_TRUE(hasDivider(row.panelId, 325.0f));
    // The three offers have consecutive tags, so the first tag plus the row index names each.
    const int firstTag =
        cheat ? InitCheatNodeStrategy::CHEAT_1_TAG : InitUpgradeNodeStrategy::UPGRADE_1_TAG;
    // From top to bottom, 80 apart, in the order of the row's texts and prices.
    const float heights[] = {260.0f, 180.0f, 100.0f};
    for (int i = 0; i < 3; ++i) {
        expectButton(row.panelId, firstTag + i, row.texts[i], heights[i], row.costs[i]);
        EXPECT_EQ(button(row.panelId, firstTag + i)->isEnabled(), full);
        // The grey shade is the reverse of being enabled; both are checked because one could
        // change without the other.
        EXPECT_EQ(button(row.panelId, firstTag + i)->getShadowBorder()->isVisible(), !full);
    }
    EXPECT_NE(panel(row.panelId)->getChildByTag(ModalNode::CLOSE_BUTTON_TAG), nullptr);

    if (!full) {
        // The opening has just made sounds, so they are cleared before silence is expected.
        clearSounds();
        tapNode(button(row.panelId, firstTag));
        settleAll();
        EXPECT_THAT(sounds(), IsEmpty()) << "not even the click";
        EXPECT_EQ(currentPanel(), panel(row.panelId));
        EXPECT_EQ(power(), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, GroupPanelTest, ::testing::ValuesIn(GROUP_PANELS), CaseName());

// A new game shows the power's marks (both always on) on every counter, as a resumed one does.
TEST_F(BonusPanelTest, EveryCounterShowsTheBoostedAndReducedIcon) {
    engine::SpriteFrame* all =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("power/icon_all");
    // Reads the fixture's own game at the time of the call, so it is of use only after boot().
    auto icons = [this] {
        std::vector<engine::SpriteFrame*> frames = {
            game().getGameStateNode()->getPowerNode()->getIcon()->getSpriteFrame()};
        for (int id : {ModalId::DEAD_END, ModalId::CHEAT_BONUS, ModalId::UPGRADE_BONUS}) {
            // The cast is unchecked and holds because these three panels carry a power counter; an
            // id of another kind must not be added to the list.
            frames.push_back(static_cast<PowerModalNode*>(panel(id))
                                 ->getPowerNode()
                                 ->getIcon()
                                 ->getSpriteFrame());
        }
        return frames;
    };
    {
        SCOPED_TRACE("a new game");
        // A second game beside the fixture's, closed at the end of this block before the resumed
        // one starts. The fixture's helpers look at their own game, so the counters here are
        // reached through this object.
        GameHarness fresh;
        ASSERT_TRUE(fresh.boot());
        std::vector<engine::SpriteFrame*> frames = {
            fresh.getGameStateNode()->getPowerNode()->getIcon()->getSpriteFrame()};
        for (int id : {ModalId::DEAD_END, ModalId::CHEAT_BONUS, ModalId::UPGRADE_BONUS}) {
            frames.push_back(static_cast<PowerModalNode*>(fresh.getModalStack()->getModalNode(id))
                                 ->getPowerNode()
                                 ->getIcon()
                                 ->getSpriteFrame());
        }
        // Looked up again after each start, because the frame in the cache may then be another
        // object than before.
        all = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("power/icon_all");
        // Without this, four counters with no picture would match a missing frame and pass.
        ASSERT_NE(all, nullptr);
        EXPECT_THAT(frames, ::testing::Each(all));
    }
    SCOPED_TRACE("a resumed game");
    boot({.board = {"....", "....", "....", "1.2."}, .level = 3, .power = 40});
    all = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("power/icon_all");
    EXPECT_THAT(icons(), ::testing::Each(all));
}

}  // namespace
