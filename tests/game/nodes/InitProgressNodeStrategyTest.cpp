/*
 * Runs the strategy that puts the level marks on the progress track, first on a bare root node and
 * then through a fully booted game. The fixture hangs a root and a strategy side by side in the
 * scene; its tests call handle with null arguments and read the result back from the track by
 * level type. Types 2 to 11 have marks, and the types just outside that range must give null. The
 * booted game needs no call to handle in the test, because start-up itself has to have filled the
 * track.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "model/Progress.h"
#include "nodes/GameStateNode.h"
#include "nodes/InitProgressNodeStrategy.h"
#include "nodes/LevelNode.h"
#include "nodes/ProgressNode.h"
#include "shell/RootNode.h"
#include "support/GameHarness.h"

using widget_test::WidgetTest;

namespace {

class InitProgressNodeStrategyTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        root = RootNode::create();
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        strategy = InitProgressNodeStrategy::create(root);
        ASSERT_NE(strategy, nullptr);
        // Beside the root, as under the action director: a strategy holds its root, so a
        // strategy inside the root would keep both alive for ever.
        scene->addChild(strategy);
    }

    ProgressNode* track() const { return root->getGameStateNode()->getProgressNode(); }

    RootNode* root = nullptr;
    InitProgressNodeStrategy* strategy = nullptr;
};

TEST_F(InitProgressNodeStrategyTest, LaysTheTenLevelsOutOnTheTrackWithTheirStones) {
    struct Mark {
        int type;
        engine::Vec2 position;
        const char* stone;
    };
    // The marks wind upwards on a grid with columns 120 apart and rows 115 apart. Types 2 to 4 go
    // right along y 130, 5 and 6 climb at x 343, 7 and 8 go back left along y 245, and so on up to
    // 11 at y 475. The stones repeat 1, 2, 3.
    const Mark marks[] = {
        {2, {103.0f, 130.0f}, "progress/stone1"},  {3, {223.0f, 130.0f}, "progress/stone2"},
        {4, {343.0f, 130.0f}, "progress/stone3"},  {5, {343.0f, 245.0f}, "progress/stone1"},
        {6, {343.0f, 360.0f}, "progress/stone2"},  {7, {223.0f, 245.0f}, "progress/stone3"},
        {8, {103.0f, 245.0f}, "progress/stone1"},  {9, {103.0f, 360.0f}, "progress/stone2"},
        {10, {223.0f, 360.0f}, "progress/stone3"}, {11, {223.0f, 475.0f}, "progress/stone1"},
    };
    EXPECT_TRUE(strategy->handle(nullptr, nullptr));
    const Progress* progress = root->getGameState()->getProgress();
    for (const Mark& mark : marks) {
        LevelNode* node = track()->getLevelNode(mark.type);
        ASSERT_NE(node, nullptr) << mark.type;
        EXPECT_EQ(node->getPosition(), mark.position) << mark.type;
        EXPECT_EQ(node->getLocalZOrder(), 1);
        EXPECT_EQ(node->getType(), progress->getLevel(mark.type)->getType());
        // Frames are compared as cached objects, so a second frame with the same picture would not
        // pass.
        EXPECT_EQ(node->getStone()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(mark.stone))
            << mark.type;
    }
    EXPECT_EQ(track()->getLevelNode(1), nullptr);
    EXPECT_EQ(track()->getLevelNode(12), nullptr);
}

TEST_F(InitProgressNodeStrategyTest, ASecondRunLaysNoSecondTrack) {
    strategy->handle(nullptr, nullptr);
    // Counted after the first run. A duplicate mark would raise this number, while a lookup by
    // type could still find a single mark and hide it.
    const std::size_t children = track()->getChildrenCount();
    EXPECT_TRUE(strategy->handle(nullptr, nullptr));
    EXPECT_EQ(track()->getChildrenCount(), children);
}

}  // namespace

namespace {

TEST(InitProgressNodeStrategyStartUp, ABootedGameHasItsWholeLevelTrack) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.settle());
    ProgressNode* track = game.getGameStateNode()->getProgressNode();
    ASSERT_NE(track, nullptr);
    for (int type = 2; type <= 11; ++type) {
        EXPECT_NE(track->getLevelNode(type), nullptr) << type;
    }
    // The track starts one slide away from view; its appear action later brings x from 500 to 0.
    EXPECT_EQ(track->getPosition(), (engine::Vec2{500.0f, 0.0f})) << "off to the right";
}

}  // namespace
