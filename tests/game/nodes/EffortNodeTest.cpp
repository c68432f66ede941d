/*
 * Checks a mark made of an outline with a gem on top, both starting at scale 0. The mark's own
 * scale governs whether it is seen at all, while the gem's scale tells whether it is taken. The
 * state can be set at once with setTaken() or animated with actions that a different node may
 * play.
 */
#include <gtest/gtest.h>

#include "DrawPromise.h"
#include "WidgetTestFixture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "model/Crystal.h"
#include "nodes/CrystalNode.h"
#include "nodes/EffortNode.h"

using widget_test::WidgetTest;

namespace {

class EffortNodeTest : public WidgetTest {
protected:
    // Returns null without touching the scene when no mark exists for the type, which leaves the
    // check to the caller.
    EffortNode* addMark(int type) {
        EffortNode* mark = EffortNode::create(type);
        if (mark) {
            scene->addChild(mark);
        }
        return mark;
    }
};

TEST_F(EffortNodeTest, EachTypeShowsItsOutlineUnderItsHiddenGem) {
    for (int type = 0; type <= 11; ++type) {
        EffortNode* mark = EffortNode::create(type);
        ASSERT_NE(mark, nullptr) << type;
        EXPECT_EQ(mark->getTag(), type);
        EXPECT_EQ(mark->getType(), type);
        EXPECT_FLOAT_EQ(mark->getScale(), 0.0f);
        ASSERT_NE(mark->getOutline(), nullptr) << type;
        // Frame numbers are one above the type and padded to two digits: type 8 gives
        // "fame/crystal09" and type 9 gives "fame/crystal10".
        const std::string frame =
            (type < 9 ? "fame/crystal0" : "fame/crystal") + std::to_string(type + 1);
        EXPECT_EQ(mark->getOutline()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
        EXPECT_EQ(mark->getOutline()->getLocalZOrder(), 0);
        CrystalNode* gem = mark->getCrystalNode();
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(gem->getCrystal()->getType(), type);
        EXPECT_EQ(gem->getLocalZOrder(), 1);
        EXPECT_EQ(gem->getPosition(), (engine::Vec2{0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(gem->getScale(), 0.0f);
    }
    // Types end at 11, so the name at index 12 is empty.
    EXPECT_EQ(EffortNode::getFrameNames()[12], "");
}

TEST_F(EffortNodeTest, ShownWithItsGemEachMarkDrawsInsideTheBoxItPromises) {
    for (int type = 0; type <= 11; ++type) {
        EffortNode* mark = addMark(type);
        ASSERT_NE(mark, nullptr) << type;
        mark->setPosition(200.0f, 300.0f);
        // A new mark has scale 0 and its gem is hidden. Both are brought to full size so that the
        // outline and the gem count towards the check.
        mark->setScale(1.0f);
        mark->setTaken(true);
        EXPECT_TRUE(widget_test::drawsInsideItsPromise(*mark)) << type;
    }
}

TEST_F(EffortNodeTest, ANegativeTypeHasNoMark) {
    EXPECT_EQ(EffortNode::create(-1), nullptr);
}

TEST_F(EffortNodeTest, TakenShowsTheGemAtOnce) {
    EffortNode* mark = addMark(4);
    mark->setTaken(true);
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 1.0f);
    mark->setTaken(false);
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 0.0f);
}

// The steps share one mark and build on each other: it appears, takes its gem, loses it, and
// finally moves. Each wait of 0.25 s outlasts the animation before it.
TEST_F(EffortNodeTest, TheMarkAndItsGemAnimateWhereverTheActionsArePlayed) {
    EffortNode* mark = addMark(5);
    auto* player = engine::Node::create();
    scene->addChild(player);

    player->runAction(mark->initAppearAction());
    tickSeconds(0.25f);
    EXPECT_FLOAT_EQ(mark->getScale(), 1.0f);

    player->runAction(mark->initTakeAction());
    tickSeconds(0.25f);
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 1.0f);

    player->runAction(mark->initLoseAction());
    tickSeconds(0.25f);
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 0.0f);

    // The previous step left the gem at scale 0, so it is shown again; otherwise the silent loss
    // would have nothing to change.
    mark->setTaken(true);
    engine::FiniteTimeAction* silent = mark->initSilentLoseAction();
    EXPECT_FLOAT_EQ(silent->getDuration(), 0.0f);
    player->runAction(silent);
    tick(2);
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 0.0f);

    engine::FiniteTimeAction* move = mark->initMoveAction({325.0f, 0.0f});
    EXPECT_FLOAT_EQ(move->getDuration(), 0.2f);
    player->runAction(move);
    // Halfway through the 0.2 s move the mark must be strictly between its ends, which rules out a
    // jump. The next wait brings the total to 0.25 s, past the end.
    tickSeconds(0.1f);
    EXPECT_GT(mark->getPositionX(), 0.0f);
    EXPECT_LT(mark->getPositionX(), 325.0f);
    tickSeconds(0.15f);
    EXPECT_EQ(mark->getPosition(), (engine::Vec2{325.0f, 0.0f}));
}

}  // namespace
