/*
 * Tests a single level mark and the track that holds such marks. A mark is built from a level
 * model and stacks a stone, a target picture and a gem, with the gem kept at scale 0 until the
 * level is completed. Completion can be set directly or through an action played by some other
 * node. The last test places a mark on a track, finds it again by type and slides the track in and
 * out.
 */
#include <gtest/gtest.h>

#include "DrawPromise.h"
#include "WidgetTestFixture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "model/Crystal.h"
#include "model/Level.h"
#include "model/Progress.h"
#include "nodes/CrystalNode.h"
#include "nodes/LevelNode.h"
#include "nodes/ProgressNode.h"

using widget_test::WidgetTest;

namespace {

using LevelNodeTest = WidgetTest;

// Returns the shared frame from the cache, so the comparisons below test for the same object and
// not for equal pictures.
const engine::SpriteFrame* cached(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

TEST_F(LevelNodeTest, EachLevelShowsItsStoneAndTargetWithTheGemHidden) {
    // The stones take turns along the track.
    const char* stones[] = {"progress/stone1", "progress/stone2", "progress/stone3"};
    // The index is (type - 2) modulo 3: type 7 gives 5 modulo 3 = 2, which is progress/stone3.
    const int stoneOf[] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0};  // levels 2 … 11
    for (int type = 2; type <= 11; ++type) {
        LevelNode* mark = LevelNode::create(Level::create(type));
        ASSERT_NE(mark, nullptr) << type;
        EXPECT_EQ(mark->getTag(), type);
        ASSERT_NE(mark->getStone(), nullptr);
        EXPECT_EQ(mark->getStone()->getSpriteFrame(), cached(stones[stoneOf[type - 2]])) << type;
        EXPECT_EQ(mark->getStone()->getLocalZOrder(), 0);
        ASSERT_NE(mark->getPicture(), nullptr);
        // The picture number is one above the level type and has two digits. Type 8 gives
        // crystal09 with the padding zero, and type 9 gives crystal10 without it.
        const std::string picture =
            (type < 9 ? "progress/crystal0" : "progress/crystal") + std::to_string(type + 1);
        EXPECT_EQ(mark->getPicture()->getSpriteFrame(), cached(picture)) << type;
        EXPECT_EQ(mark->getPicture()->getLocalZOrder(), 1);
        CrystalNode* gem = mark->getCrystalNode();
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(gem->getCrystal()->getType(), type);
        EXPECT_EQ(gem->getLocalZOrder(), 2);
        EXPECT_FLOAT_EQ(gem->getScale(), 0.0f);
    }
}

TEST_F(LevelNodeTest, TheStoneDependsOnTheLevelNotOnHowManyMarksWereMadeBefore) {
    // If stones were dealt out by a running count, this mark would take stone1 and the level 2
    // mark below would get stone2.
    LevelNode::create(Level::create(3));  // an extra mark made first
    LevelNode* second = LevelNode::create(Level::create(2));
    EXPECT_EQ(second->getStone()->getSpriteFrame(), cached("progress/stone1"));
}

TEST_F(LevelNodeTest, NoLevelOrAnUnknownLevelHasNoMark) {
    EXPECT_EQ(LevelNode::create(nullptr), nullptr);
    // Types 1 and 12 lie just outside the range 2 to 11, so they test both ends.
    EXPECT_EQ(LevelNode::create(Level::create(1)), nullptr);
    EXPECT_EQ(LevelNode::create(Level::create(12)), nullptr);
}

TEST_F(LevelNodeTest, CompletedShowsTheGemAtOnceAndTheAppearActionToo) {
    LevelNode* mark = LevelNode::create(Level::create(6));
    scene->addChild(mark);
    mark->setCompleted(true);
    // No tick comes before this check: the setter changes the scale directly, in both directions.
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 1.0f);
    mark->setCompleted(false);
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 0.0f);

    engine::FiniteTimeAction* appear = LevelNode::initAppearAction(mark);
    EXPECT_FLOAT_EQ(appear->getDuration(), 0.0f);
    auto* player = engine::Node::create();
    scene->addChild(player);
    // The action is bound to the mark when it is built, so the node that runs it merely supplies
    // the clock. This lets a longer sequence on another node include it.
    player->runAction(appear);
    tick(2);
    EXPECT_FLOAT_EQ(mark->getCrystalNode()->getScale(), 1.0f);
}

TEST_F(LevelNodeTest, CompletedEachMarkDrawsInsideTheBoxItPromises) {
    for (int type = Progress::FIRST_LEVEL; type <= Progress::LAST_LEVEL; ++type) {
        LevelNode* mark = LevelNode::create(Level::create(type));
        ASSERT_NE(mark, nullptr) << type;
        scene->addChild(mark);
        // Moved away from the origin, so a box that ignored the mark's position would not match
        // what is drawn.
        mark->setPosition(200.0f, 300.0f);
        mark->setCompleted(true);
        EXPECT_TRUE(widget_test::drawsInsideItsPromise(*mark)) << type;
    }
}

TEST_F(LevelNodeTest, TheTrackHoldsMarksByTypeAndSlidesInAndOut) {
    ProgressNode* track = ProgressNode::create();
    track->setPosition(500.0f, 0.0f);
    scene->addChild(track);
    track->addLevelNode(LevelNode::create(Level::create(4)), {343.0f, 130.0f});
    LevelNode* mark = track->getLevelNode(4);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPosition(), (engine::Vec2{343.0f, 130.0f}));
    EXPECT_EQ(mark->getLocalZOrder(), 1);
    EXPECT_EQ(track->getLevelNode(5), nullptr);
    // A null mark must be accepted without a crash, since create returns null for an unknown
    // level.
    track->addLevelNode(nullptr, {0.0f, 0.0f});  // ignored

    track->runAction(ProgressNode::initAppearAction(track));
    // Long enough for the slide to finish, so the exact end position can be compared.
    tickSeconds(0.65f);
    EXPECT_EQ(track->getPosition(), (engine::Vec2{0.0f, 0.0f}));
    track->runAction(ProgressNode::initDisappearAction(track));
    tickSeconds(0.65f);
    EXPECT_EQ(track->getPosition(), (engine::Vec2{500.0f, 0.0f}));
}

}  // namespace
