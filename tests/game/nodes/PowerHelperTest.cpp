/*
 * Tests the helper that keeps several power counters in step: the one on the board and one in each
 * of three bonus panels. Labels and icons are set on them all at once, while a change of amount is
 * an action that plays a sound and then updates the counters from the game state. A data holder
 * carries two numbers from one action to the next, the power spent so far and whose turn it is
 * among the gain sounds. The tests run the actions on a separate player node and read the sounds
 * from the recorded events.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "nodes/GameStateNode.h"
#include "nodes/PowerNode.h"
#include "rules/PowerHelper.h"
#include "services/AudioEffect.h"
#include "shell/RootNode.h"

using widget_test::WidgetTest;

namespace {

// The scene root with the three bonus panels carrying a counter at their foot, as the power
// panels do, and a menu panel that carries none.
class PowerHelperTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        root = RootNode::create();
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        ModalStack* stack = root->getModalStack();
        // This panel has no counter, so the helper has to skip it or cope with its absence; the
        // count of four below depends on that.
        stack->registerModal(ModalNode::create(), ModalId::MENU);
        for (int id : {ModalId::DEAD_END, ModalId::CHEAT_BONUS, ModalId::UPGRADE_BONUS}) {
            ModalNode* modal = ModalNode::create();
            PowerNode* counter = PowerNode::create();
            counter->setPosition(2.0f, -270.0f);
            modal->addChild(counter, 10);
            stack->registerModal(modal, id);
        }
        holder = DataHolder::create();
        player = engine::Node::create();
        scene->addChild(player);
    }

    // A failed assertion here leaves this helper and not the calling test, which then carries on.
    // The single tick gets the action started.
    void play(engine::FiniteTimeAction* action) {
        ASSERT_NE(action, nullptr);
        player->runAction(action);
        tick(1);
    }

    // Keeps the order in which the sounds were posted, which the turn-taking test relies on.
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& e : events) {
            if (e.name == EventType::PLAY_AUDIO) {
                names.push_back(e.text);
            }
        }
        return names;
    }

    RootNode* root = nullptr;
    engine::RefPtr<DataHolder> holder;
    engine::Node* player = nullptr;
};

TEST_F(PowerHelperTest, TheBoardsAndEachBonusPanelsCounterTakePart) {
    const auto counters = PowerHelper::getPowerNodes(root);
    // The board's counter comes first, then those of the panels, with DEAD_END at 1 and
    // UPGRADE_BONUS at 3.
    ASSERT_EQ(counters.size(), 4u);
    EXPECT_EQ(counters[0], root->getGameStateNode()->getPowerNode());
    EXPECT_EQ(counters[1]->getParent(), root->getModalStack()->getModalNode(ModalId::DEAD_END));
    EXPECT_EQ(counters[3]->getParent(),
              root->getModalStack()->getModalNode(ModalId::UPGRADE_BONUS));
    EXPECT_TRUE(PowerHelper::getPowerNodes(nullptr).empty());
}

TEST_F(PowerHelperTest, AmountAndIconGoToEveryCounterAtOnce) {
    PowerHelper::setAmountLabel(root, 77);
    PowerHelper::setPowerIcon(root, true, true);
    for (PowerNode* counter : PowerHelper::getPowerNodes(root)) {
        EXPECT_EQ(counter->getAmountLabel()->getString(), "77");
        EXPECT_EQ(counter->getIcon()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("power/icon_all"));
    }
}

TEST_F(PowerHelperTest, AGainSoundsThenEveryCounterShowsTheCurrentAmount) {
    // The model already holds the new total. The action shows 107 as it stands and uses 12 for the
    // change label alone; it does not add the two.
    root->getGameState()->getPower()->setAmount(107);
    play(PowerHelper::initUpdateAmountAction(root, holder.get(), 12));
    tick(1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{AudioEffect::POWER_UP_1}));
    for (PowerNode* counter : PowerHelper::getPowerNodes(root)) {
        EXPECT_EQ(counter->getAmountLabel()->getString(), "107");
        EXPECT_EQ(counter->getDeltaLabel()->getString(), "+12");
    }
    EXPECT_EQ(holder->getIntData(DataKey::POWER_SPENT), 0);
}

TEST_F(PowerHelperTest, GainsOfOneRequestTakeTurnsOverThreeSounds) {
    for (int i = 0; i < 4; ++i) {
        // A change of 0 is treated as a gain: it plays a gain sound and moves the turn on.
        play(PowerHelper::initUpdateAmountAction(root, holder.get(), 0));
        // Lets the 0.6 s counter animation end before the next one starts.
        tickSeconds(0.7f);
    }
    EXPECT_EQ(sounds(),
              (std::vector<std::string>{AudioEffect::POWER_UP_1, AudioEffect::POWER_UP_2,
                                        AudioEffect::POWER_UP_3, AudioEffect::POWER_UP_1}));
    // The stored turn wraps after three: four gains take it through 1, 2, 0 and back to 1.
    EXPECT_EQ(holder->getIntData(DataKey::POWER_UP_SOUND), 1);
}

TEST_F(PowerHelperTest, ALossSoundsLowAndCountsAsSpent) {
    root->getGameState()->getPower()->setAmount(95);
    play(PowerHelper::initUpdateAmountAction(root, holder.get(), -5));
    play(PowerHelper::initUpdateAmountAction(root, holder.get(), -20));
    tick(1);
    // Losses add up as positive numbers across actions that share a holder: 5 + 20 = 25.
    EXPECT_EQ(holder->getIntData(DataKey::POWER_SPENT), 25);
    EXPECT_EQ(holder->getIntData(DataKey::POWER_UP_SOUND), 0) << "losses leave the gain turn";
    const auto heard = sounds();
    ASSERT_FALSE(heard.empty());
    // Just the first sound is checked, because the two losses are started one tick apart.
    EXPECT_EQ(heard[0], AudioEffect::POWER_DOWN);
}

TEST_F(PowerHelperTest, WithoutDataHolderTheCounterStillMoves) {
    root->getGameState()->getPower()->setAmount(3);
    // The holder is optional: without one the totals can't be kept, but the amount is still shown.
    // The root is required, and a null root gives no action.
    play(PowerHelper::initUpdateAmountAction(root, nullptr, -1));
    tick(1);
    EXPECT_EQ(root->getGameStateNode()->getPowerNode()->getAmountLabel()->getString(), "3");
    EXPECT_EQ(PowerHelper::initUpdateAmountAction(nullptr, holder.get(), 1), nullptr);
}

}  // namespace
