/*
 * Tests the power counter: an icon, an amount label and a change label lying on the same spot.
 * When the amount changes, the change label flashes large over the hidden amount, then shrinks and
 * fades while the new amount appears, with a particle burst above. The parameterised test checks
 * this at three moments: before the action plays, just after it starts and once it is over. The
 * remaining tests cover the resting layout, the icon for each pair of enhancements and the text of
 * a change.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "nodes/LabelHelper.h"
#include "nodes/PowerNode.h"
#include "support/CaseName.h"

using widget_test::WidgetTest;

namespace {

const engine::SpriteFrame* cached(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

class PowerNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        power = PowerNode::create();
        ASSERT_NE(power, nullptr);
        power->setPosition(223.0f, 30.0f);
        scene->addChild(power);
    }

    // Finds the bursts among the counter's direct children by their type, as the test has no named
    // access to them.
    std::vector<engine::ParticleSystemQuad*> bursts() const {
        std::vector<engine::ParticleSystemQuad*> found;
        for (engine::Node* child : power->getChildren()) {
            if (auto* burst = dynamic_cast<engine::ParticleSystemQuad*>(child)) {
                found.push_back(burst);
            }
        }
        return found;
    }

    PowerNode* power = nullptr;
};

TEST_F(PowerNodeTest, IconAmountAndHiddenChangeOverTheBackground) {
    ASSERT_NE(power->getIcon(), nullptr);
    EXPECT_EQ(power->getIcon()->getSpriteFrame(), cached("power/icon"));
    EXPECT_EQ(power->getIcon()->getPosition(), (engine::Vec2{-67.0f, 0.0f}));
    engine::Label* amount = power->getAmountLabel();
    engine::Label* delta = power->getDeltaLabel();
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(delta, nullptr);
    EXPECT_EQ(amount->getString(), "0");
    EXPECT_EQ(amount->getColor(), LabelHelper::GOLD);
    EXPECT_EQ(amount->getPosition(), (engine::Vec2{3.0f, 0.0f}));
    EXPECT_EQ(amount->getLocalZOrder(), 0);
    EXPECT_EQ(delta->getString(), "0");
    EXPECT_EQ(delta->getColor(), LabelHelper::BROWN);
    EXPECT_EQ(delta->getPosition(), (engine::Vec2{3.0f, 0.0f}));
    EXPECT_EQ(delta->getLocalZOrder(), 1);
    // Hidden by opacity, so it can share its position with the amount label and still not be seen
    // at rest.
    EXPECT_EQ(delta->getOpacity(), 0);
    bool background = false;
    for (engine::Node* child : power->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // The background is looked for among the children by picture and depth; at -1 it is drawn
        // behind the counter's own content.
        background |= sprite && sprite->getSpriteFrame() == cached("power/background") &&
                      sprite->getLocalZOrder() == -1;
    }
    EXPECT_TRUE(background);

    power->setAmountLabel(125);
    EXPECT_EQ(amount->getString(), "125");
}

TEST_F(PowerNodeTest, TheIconShowsWhichEnhancementsAreOn) {
    struct Case {
        bool boosted, reduced;
        const char* frame;
    };
    // These four rows are the full table for two flags, so the last one also shows that the plain
    // icon comes back after an enhanced one.
    for (const Case& c :
         {Case{true, true, "power/icon_all"}, Case{true, false, "power/icon_boosted"},
          Case{false, true, "power/icon_reduced"}, Case{false, false, "power/icon"}}) {
        power->setPowerIcon(c.boosted, c.reduced);
        EXPECT_EQ(power->getIcon()->getSpriteFrame(), cached(c.frame)) << c.frame;
    }
}

// The amount is the new total and not the old one: a gain of 10 that ends at 40 is written as 40,
// 10.
struct Change {
    const char* name;
    int amount, delta;
    const char* text;
    bool magicIn;
};

class PowerChangeTest : public PowerNodeTest, public ::testing::WithParamInterface<Change> {};

TEST_P(PowerChangeTest, TheChangeFlashesOverTheNewAmountWithItsBurst) {
    const Change& change = GetParam();
    engine::FiniteTimeAction* update = power->initUpdateAmountAction(change.amount, change.delta);
    EXPECT_FLOAT_EQ(update->getDuration(), 0.6f);
    // Building the action must leave the label alone, so that it can wait in a sequence without
    // giving the new amount away early.
    EXPECT_EQ(power->getAmountLabel()->getString(), "0") << "nothing shows before it plays";
    auto* player = engine::Node::create();
    scene->addChild(player);
    player->runAction(update);
    tick(1);

    engine::Label* amount = power->getAmountLabel();
    engine::Label* delta = power->getDeltaLabel();
    EXPECT_EQ(delta->getString(), change.text);
    EXPECT_FLOAT_EQ(delta->getScale(), 1.5f);
    EXPECT_EQ(delta->getOpacity(), 255);
    EXPECT_EQ(amount->getString(), std::to_string(change.amount));
    // The new amount is already set but hidden under the change label, which is fully opaque at
    // this moment.
    EXPECT_EQ(amount->getOpacity(), 0);
    const auto found = bursts();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getPosition(), (engine::Vec2{0.0f, 95.0f}));
    EXPECT_FLOAT_EQ(found[0]->getScale(), 0.5f);
    EXPECT_EQ(found[0]->getLocalZOrder(), 10);
    // Magic in starts blue (red 0.4), magic out red (1.0).
    EXPECT_FLOAT_EQ(found[0]->getSettings().startColor.r, change.magicIn ? 0.4f : 1.0f);

    // Together with the first tick this is still inside the 0.2 s hold, so the fade must not have
    // begun.
    tickSeconds(0.15f);
    EXPECT_EQ(delta->getOpacity(), 255) << "held for 0.2 s";
    // About 0.65 s have now passed, which is more than the 0.6 s duration, so the two labels have
    // swapped places for good.
    tickSeconds(0.5f);
    EXPECT_FLOAT_EQ(delta->getScale(), 1.0f);
    EXPECT_EQ(delta->getOpacity(), 0);
    EXPECT_EQ(amount->getOpacity(), 255);
}

// A change of 0 has neither plus nor minus sign, yet it uses the same burst as a gain.
INSTANTIATE_TEST_SUITE_P(Changes, PowerChangeTest,
                         ::testing::Values(Change{"Gain", 40, 10, "+10", true},
                                           Change{"Loss", 10, -20, "-20", false},
                                           Change{"NoChange", 30, 0, "0", true}),
                         CaseName());

// Negative numbers bring their own minus sign, so a sign is added for values above zero alone.
TEST(PowerNodeDelta, PlusOnlyForGains) {
    EXPECT_EQ(PowerNode::formatDelta(12), "+12");
    EXPECT_EQ(PowerNode::formatDelta(-5), "-5");
    EXPECT_EQ(PowerNode::formatDelta(0), "0");
}

}  // namespace
