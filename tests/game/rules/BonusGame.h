#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CraftedGame.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "modals/PowerModalNode.h"
#include "model/Grid.h"
#include "nodes/AdviceNode.h"
#include "nodes/BonusNode.h"
#include "nodes/ComplimentNode.h"
#include "nodes/CrystalNode.h"
#include "nodes/DisablerNode.h"
#include "nodes/GridNode.h"
#include "nodes/PowerNode.h"
#include "nodes/ProgressButtonNode.h"
#include "nodes/SelectorNode.h"
#include "support/FakePlatformBackend.h"

/// A crafted game driven through the bonus panels as a player would: taps on the panels'
/// buttons and on the board's gems, and what the counters, marks and reports show for them.
class BonusGameTest : public CraftedGameTest {
protected:
    /// Steps until the board, the strip and the two bonus-group buttons (which animate on
    /// their own queues) are at rest.
    void settleAll() {
        CraftedGameTest::settleAll();
        for (int frame = 0; frame < 60 * 10 && (thriftboxButton()->hasRunningActions() ||
                                                masterButton()->hasRunningActions());
             ++frame) {
            game().step();
        }
        ASSERT_FALSE(thriftboxButton()->hasRunningActions() || masterButton()->hasRunningActions())
            << "a bonus-group button never came to rest";
    }

    ModalNode* panel(int id) const { return game().getModalStack()->getModalNode(id); }
    ModalNode* currentPanel() const { return game().getModalStack()->getCurrentModal(); }
    BonusNode* button(int panelId, int tag) const {
        return dynamic_cast<BonusNode*>(panel(panelId)->getModalNode(tag));
    }

    /// A tap in the middle of the node as it stands on screen.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 centre =
            node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        game().tap(centre.x, centre.y);
    }
    /// A tap on a bonus button of the panel on screen, and the request played out.
    void tapBonus(int panelId, int tag) {
        ASSERT_EQ(currentPanel(), panel(panelId)) << "the panel is not the one on screen";
        tapNode(button(panelId, tag));
        settleAll();
    }

    /// The gem on a cell (x from the left, y from the bottom) and its node on the board.
    Crystal* gemAt(int x, int y) const {
        return state()->getGrid()->getCrystalAt({static_cast<float>(x), static_cast<float>(y)});
    }
    CrystalNode* gemNodeAt(int x, int y) const {
        Crystal* gem = gemAt(x, y);
        return gem ? gridNode()->getCrystalNode(gem->getId()) : nullptr;
    }
    /// A tap on the gem of a cell, and the request played out.
    void tapGem(int x, int y) {
        tapNode(gemNodeAt(x, y));
        settleAll();
    }
    GridNode* gridNode() const { return game().getGameStateNode()->getGridNode(); }
    /// The opacity of a cell's marks: chosen (under the gem) and blocked (over it).
    int selectorOpacity(int x, int y) const {
        return gridNode()->getSelectorNode(x * 10 + y)->getSprite()->getOpacity();
    }
    int disablerOpacity(int x, int y) const {
        return gridNode()->getDisablerNode(x * 10 + y)->getSprite()->getOpacity();
    }
    AdviceNode* advice() const { return game().getGameStateNode()->getAdviceNode(); }
    std::string adviceText() const { return advice()->getTextLabel()->getString(); }

    int power() const { return state()->getPower()->getAmount(); }
    ProgressButtonNode* thriftboxButton() const {
        return game().getGameStateNode()->getCheatBonusNode();
    }
    ProgressButtonNode* masterButton() const {
        return game().getGameStateNode()->getUpgradeBonusNode();
    }
    /// The share of a bonus-group button's gauge that shows (0 … 1).
    static float gaugeShare(const ProgressButtonNode* button) {
        return button->getGauge()->getContentSize().height / button->getGaugeHeight();
    }
    /// The four counters (board, dead end, thriftbox, master): the amounts they show.
    std::vector<std::string> counterAmounts() const {
        std::vector<std::string> amounts = {
            game().getGameStateNode()->getPowerNode()->getAmountLabel()->getString()};
        for (int id : {ModalId::DEAD_END, ModalId::CHEAT_BONUS, ModalId::UPGRADE_BONUS}) {
            amounts.push_back(static_cast<PowerModalNode*>(panel(id))
                                  ->getPowerNode()
                                  ->getAmountLabel()
                                  ->getString());
        }
        return amounts;
    }

    /// The sounds asked for without the buttons' clicks, in play order.
    std::vector<std::string> soundsBesideClicks() const {
        std::vector<std::string> kept;
        for (const std::string& name : sounds()) {
            if (name != "009") {
                kept.push_back(name);
            }
        }
        return kept;
    }
    /// The events reported under one analytic category, in order.
    std::vector<std::string> reports(const std::string& category) const {
        std::vector<std::string> events;
        for (const auto& call : game().getFakeBackend()->getCalls("logEvent")) {
            if (call.arguments.size() == 2 && call.arguments[0] == category) {
                events.push_back(call.arguments[1]);
            }
        }
        return events;
    }
    /// The game as the save file holds it now.
    GameStateMessage saved() const {
        GameStateMessage message;
        EXPECT_TRUE(message.ParseFromString(SaveGameFixture::scramble(readSaveBytes(), DEVICE)));
        return message;
    }

    /// Steps until the main queue is idle, noting every change the board's counter flashes.
    std::vector<std::string> settleWatchingCounter() {
        std::vector<std::string> flashed;
        engine::Label* delta = game().getGameStateNode()->getPowerNode()->getDeltaLabel();
        ActionDirector* director = game().getActionDirector();
        bool shown = false;  // the change stands at full opacity: one flash
        for (int frame = 0; frame < 60 * 30; ++frame) {
            const bool full = delta->getOpacity() == 255;
            if (full && (!shown || flashed.back() != delta->getString())) {
                flashed.push_back(delta->getString());
            }
            shown = full;
            if (director->canRunActions(director->getMainQueue())) {
                break;
            }
            game().step();
        }
        settleAll();
        return flashed;
    }
};
