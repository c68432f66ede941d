/*
 * Tests the bonus buttons: the icon for each bonus type, the cost and power marks at the right,
 * and what a tap hands on. A button is built from a caption, an event name and a Bonus, and
 * creation yields null when there is no bonus. Buttons checked for their looks stay outside the
 * scene, while the tapped one is tagged, placed and added to it first. BestBonusNode puts a small
 * gem where the other buttons have their icon.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "effects/IlluminatedSprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "model/Bonus.h"
#include "model/Crystal.h"
#include "nodes/BestBonusNode.h"
#include "nodes/BonusNode.h"
#include "nodes/CrystalNode.h"
#include "nodes/LabelHelper.h"

using widget_test::WidgetTest;

namespace {

using BonusNodeTest = WidgetTest;

// The cast gives null both for a null node and for one that is not a sprite, so either case comes
// back as null instead of crashing.
const engine::SpriteFrame* frameOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getSpriteFrame() : nullptr;
}

// Tests compare this pointer with the one from frameOf, so a button must use the cached frame
// itself and not a look-alike.
const engine::SpriteFrame* cached(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

TEST_F(BonusNodeTest, EachBonusTypeShowsItsIcon) {
    const std::pair<int, const char*> icons[] = {
        {1, "modal/icon/choice"},    {2, "modal/icon/random"},    {4, "modal/icon/power_1"},
        {5, "modal/icon/power_2"},   {6, "modal/icon/power_3"},   {7, "modal/icon/upgrade_1"},
        {8, "modal/icon/upgrade_2"}, {9, "modal/icon/upgrade_3"},
    };
    // Type 3 is left out of the table, as it has no icon; it gets its own check after the loop.
    for (const auto& [type, frame] : icons) {
        BonusNode* button = BonusNode::create("X", "widget_tapped", Bonus::create(type, 10, 0));
        ASSERT_NE(button, nullptr) << type;
        ASSERT_NE(button->getIcon(), nullptr) << type;
        EXPECT_EQ(frameOf(button->getIcon()), cached(frame)) << type;
        EXPECT_EQ(button->getIcon()->getPosition(), (engine::Vec2{40.0f, 37.0f})) << type;
    }
    // The best-gem bonus has no icon frame of its own.
    BonusNode* best = BonusNode::create("BEST", "widget_tapped", Bonus::create(3, 10, 0));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getIcon(), nullptr);
}

TEST_F(BonusNodeTest, HoldsItsBonusAndShowsItsCostAtTheRightWithBothPowerMarks) {
    engine::RefPtr<Bonus> bonus = Bonus::create(2, 45, 0);
    BonusNode* button = BonusNode::create("RANDOM x3", "widget_tapped", bonus.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getBonus(), bonus.get());
    // One reference is the test's own RefPtr, so a second has to come from elsewhere. The check is
    // for at least two because the autorelease pool may still hold one as well.
    EXPECT_GE(bonus->getReferenceCount(), 2u) << "the button holds the bonus";
    EXPECT_EQ(button->getTouchPriority(), 2);

    const engine::Size size = button->getContentSize();
    engine::Label* cost = button->getCostLabel();
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->getString(), "45");
    EXPECT_EQ(cost->getFontFile(), LabelHelper::SMALL_FONT);
    EXPECT_EQ(cost->getColor(), LabelHelper::BROWN);
    // Anchoring at the right edge pins the end of the text, so a longer cost grows to the left,
    // away from the power marks.
    EXPECT_EQ(cost->getAnchorPoint(), (engine::Vec2{1.0f, 0.5f}));
    EXPECT_EQ(cost->getPosition(), (engine::Vec2{size.width - 35.0f, size.height / 2.0f}));

    EXPECT_EQ(button->getPowerIcon()->getPosition(),
              (engine::Vec2{size.width - 23.0f, size.height / 2.0f}));
    EXPECT_EQ(button->getReducedPowerIcon()->getPosition(),
              (engine::Vec2{size.width - 25.0f, size.height / 2.0f - 2.0f}));
    // Both marks show until setPowerIcon is first called. From then on exactly one does: true
    // leaves the reduced mark and false the full one.
    EXPECT_TRUE(button->getPowerIcon()->isVisible());
    EXPECT_TRUE(button->getReducedPowerIcon()->isVisible());

    // The new text goes into the existing label, so the pointer fetched earlier still shows it.
    button->setCostLabel("22");
    EXPECT_EQ(cost->getString(), "22");
    button->setPowerIcon(true);
    EXPECT_FALSE(button->getPowerIcon()->isVisible());
    EXPECT_TRUE(button->getReducedPowerIcon()->isVisible());
    button->setPowerIcon(false);
    EXPECT_TRUE(button->getPowerIcon()->isVisible());
    EXPECT_FALSE(button->getReducedPowerIcon()->isVisible());
}

TEST_F(BonusNodeTest, NoBonusNoButton) {
    EXPECT_EQ(BonusNode::create("X", "widget_tapped", nullptr), nullptr);
    EXPECT_EQ(BestBonusNode::create("X", "widget_tapped", nullptr), nullptr);
}

TEST_F(BonusNodeTest, ATappedBonusButtonHandsItselfAndSoItsBonusOn) {
    BonusNode* button =
        BonusNode::create("CHOICE x3", EventType::REMOVE_BEST_CRYSTAL, Bonus::create(1, 45, 0));
    // The tag decides which click is reported, here CLICK_BONUS_CHOICE, so it must be set before
    // the tap. The position matches the point that is tapped below.
    button->setTag(22);
    button->setPosition(225.0f, 400.0f);
    scene->addChild(button);
    tap(225.0f, 400.0f);
    const auto* posted = last(EventType::REMOVE_BEST_CRYSTAL);
    ASSERT_NE(posted, nullptr);
    // userData carries no type, so this cast is right only because the sender is a BonusNode. A
    // listener for this event reaches the bonus through the button.
    auto* tapped = static_cast<BonusNode*>(posted->userData);
    EXPECT_EQ(tapped, button);
    EXPECT_EQ(tapped->getBonus()->getType(), 1);
    EXPECT_EQ(reports().back().second, "CLICK_BONUS_CHOICE");
}

TEST_F(BonusNodeTest, TheBestBonusShowsTheBestGemAtReducedSize) {
    BestBonusNode* button =
        BestBonusNode::create("BEST", EventType::REMOVE_BEST_CRYSTAL, Bonus::create(3, 30, 0));
    ASSERT_NE(button, nullptr);
    CrystalNode* gem = button->getCrystalNode();
    ASSERT_NE(gem, nullptr);
    // The gem itself serves as the icon, whereas a plain BonusNode with the same bonus type 3 has
    // a null icon.
    EXPECT_EQ(button->getIcon(), gem);
    EXPECT_FLOAT_EQ(gem->getScale(), 0.6f);
    EXPECT_EQ(gem->getPosition(), (engine::Vec2{40.0f, 37.0f}));
    ASSERT_NE(button->getCostLabel(), nullptr);
    EXPECT_EQ(button->getCostLabel()->getString(), "30");

    // The gem node is kept and changed in place: the pointer taken before the call must show the
    // new type in its crystal as well as in its picture.
    button->setCrystalType(7);
    EXPECT_EQ(gem->getCrystal()->getType(), 7);
    ASSERT_NE(gem->getPicture(), nullptr);
    EXPECT_EQ(gem->getPicture()->getSpriteFrame(), cached(CrystalNode::getFrameName(7)));
}

}  // namespace
