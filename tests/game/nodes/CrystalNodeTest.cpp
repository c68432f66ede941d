/*
 * Checks the node that shows one gem: its picture, burst colour, animations and touch handling.
 * Most animations are run by the scene with the gem as their subject, much as an animation queue
 * would, so the gem's own action count stays free to reveal a touch wobble. The gem's type lives
 * in its Crystal, and the merge animation reads it from there when it plays. The last test
 * replaces the fixture's sprite frames with the built sheet and looks up all twelve gem types in
 * it.
 */
#include <gtest/gtest.h>

#include "BoardTestFixture.h"
#include "TextureKey.h"
#include "effects/IlluminatedSprite.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/TextureContainer.h"
#include "model/Crystal.h"
#include "nodes/CrystalNode.h"
#include "support/EngineTestScope.h"

using board_test::BoardTest;
using engine::Vec2;

namespace {

class CrystalNodeTest : public BoardTest {
protected:
    // New gem nodes start at scale 0, so the helper gives them full size unless a test asks for
    // another scale.
    CrystalNode* addGem(int type, Vec2 position, float scale = 1.0f) {
        CrystalNode* node = CrystalNode::create(Crystal::create(type));
        node->setPosition(position);
        node->setScale(scale);
        scene->addChild(node);
        return node;
    }

    // Returns the first particle system among the gem's children, or null when no burst has been
    // added.
    engine::ParticleSystemQuad* burstOf(CrystalNode* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* burst = dynamic_cast<engine::ParticleSystemQuad*>(child)) {
                return burst;
            }
        }
        return nullptr;
    }
};

TEST_F(CrystalNodeTest, ANewGemNodeIsAHiddenEightyFiveSquareTaggedWithTheGemId) {
    // The reference keeps the crystal alive for the comparisons below, whatever the node does with
    // it.
    engine::RefPtr<Crystal> crystal = Crystal::create(4);
    CrystalNode* node = CrystalNode::create(crystal.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTag(), crystal->getId());
    EXPECT_EQ(node->getCrystal(), crystal.get());
    EXPECT_EQ(node->getContentSize(), (engine::Size{85.0f, 85.0f}));
    EXPECT_EQ(node->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(node->getScale(), 0.0f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    ASSERT_NE(node->getPicture(), nullptr);
    // The middle of the 85-unit square is 42.5; the picture sits at the whole number below it.
    EXPECT_EQ(node->getPicture()->getPosition(), (Vec2{42.0f, 42.0f}));
    EXPECT_EQ(CrystalNode::create(nullptr), nullptr);
}

// Types count from 0 and frame folders from 1, so type 11 maps to "crystal/12/crystal". Outside 0
// to 11 the name is empty and the colour black.
TEST_F(CrystalNodeTest, FrameNamesAndBurstColoursFollowTheType) {
    EXPECT_EQ(CrystalNode::getFrameName(0), "crystal/01/crystal");
    EXPECT_EQ(CrystalNode::getFrameName(11), "crystal/12/crystal");
    EXPECT_EQ(CrystalNode::getFrameName(12), "");
    EXPECT_EQ(CrystalNode::getFrameName(-1), "");
    EXPECT_EQ(CrystalNode::getBurstColor(0), (engine::Color3B{103, 59, 246}));
    EXPECT_EQ(CrystalNode::getBurstColor(5), (engine::Color3B{97, 213, 0}));
    EXPECT_EQ(CrystalNode::getBurstColor(11), (engine::Color3B{252, 0, 76}));
    EXPECT_EQ(CrystalNode::getBurstColor(12), (engine::Color3B{0, 0, 0}));
}

TEST_F(CrystalNodeTest, AGemWithoutItsFrameInTheSheetStillWorksWithoutAPicture) {
    // Type 2 uses folder 03. Its frame has to go before the node is created, since that is when
    // the picture is looked up.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("crystal/03/crystal");
    CrystalNode* node = CrystalNode::create(Crystal::create(2));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPicture(), nullptr);
    node->applyCrystalType();  // nothing to change, nothing breaks
}

// The order matters: the old frame is remembered, the model's type is raised, and then the
// animation plays. Type 5 must bring up folder 06.
TEST_F(CrystalNodeTest, MergeShowsTheRaisedTypeWithABurstOfItsColourAndPopsBack) {
    CrystalNode* node = addGem(4, {200.0f, 200.0f});
    const auto* before = node->getPicture()->getSpriteFrame();
    node->getCrystal()->setType(5);  // the model raised it before the animation plays
    scene->runAction(node->initMergeAnimationAction());
    tick(1);
    EXPECT_LT(node->getScale(), 0.5f);  // dropped to 0 and growing again
    EXPECT_EQ(node->getPicture()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("crystal/06/crystal"));
    EXPECT_NE(node->getPicture()->getSpriteFrame(), before);

    engine::ParticleSystemQuad* burst = burstOf(node);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getLocalZOrder(), 10);
    EXPECT_EQ(burst->getPosition(), (Vec2{42.0f, 42.0f}));
    EXPECT_FLOAT_EQ(burst->getScale(), 0.3f);
    const engine::Color4F colour = burst->getSettings().startColor;
    // The colour for type 5 is (97, 213, 0), turned here into fractions: 97 / 255 is about 0.38
    // and 213 / 255 about 0.84.
    EXPECT_FLOAT_EQ(colour.r, 97.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, 213.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, 0.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);

    tick(13);  // 0.2 s of back-out scaling
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

// These static builders take the gem as an argument and act on it, although the scene is the node
// that runs them.
TEST_F(CrystalNodeTest, AppearAndDisappearScaleTheGemWhicheverNodeRunsThem) {
    CrystalNode* node = addGem(0, {200.0f, 200.0f}, 0.0f);
    scene->runAction(CrystalNode::initAppearAction(node));
    tick(13);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    scene->runAction(CrystalNode::initDisappearAction(node));
    tick(13);
    EXPECT_FLOAT_EQ(node->getScale(), 0.0f);
    scene->runAction(CrystalNode::initMoveAction(node, {300.0f, 100.0f}));
    // The move is shorter than the scalings: seven ticks finish it, where those are given
    // thirteen.
    tick(7);
    EXPECT_EQ(node->getPosition(), (Vec2{300.0f, 100.0f}));
}

TEST_F(CrystalNodeTest, TheShakeTurnsFourTimesAndEndsUpright) {
    CrystalNode* node = addGem(0, {200.0f, 200.0f});
    // No node runs this copy, so the test holds a reference to it while driving it by hand.
    engine::RefPtr<engine::FiniteTimeAction> shake = node->initShakeAction();
    EXPECT_FLOAT_EQ(shake->getDuration(), 0.2f);
    shake->startWithTarget(node);
    const float ends[] = {20.0f, -13.0f, 6.0f, 0.0f};  // each turn's end, every 0.05 s
    for (int i = 0; i < 4; ++i) {
        // update() takes progress from 0 to 1, so each step of 0.25 lands on the end of one turn.
        // For i = 1 the progress is 0.5, or 0.1 s, where the angle must be -13 degrees.
        shake->update(0.25f * float(i + 1));
        EXPECT_NEAR(node->getRotation(), ends[i], 1e-3f) << i;
    }
    shake->stop();
    node->runAction(node->initShakeAction());
    tick(13);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The gem covers 157.5 to 242.5 on both axes, so (210, 190) lies on it. The wobble shows up as one
// action running on the gem itself.
TEST_F(CrystalNodeTest, TouchingAnIdleGemWobblesItAndATapOnItSelectsIt) {
    CrystalNode* node = addGem(0, {200.0f, 200.0f});
    touchBegan(1, 210.0f, 190.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    touchEnded(1, 210.0f, 190.0f);
    EXPECT_EQ(count("select_crystal"), 1);
}

TEST_F(CrystalNodeTest, ATouchEndingOffTheGemSelectsNothing) {
    CrystalNode* node = addGem(0, {200.0f, 200.0f});
    touchBegan(1, 300.0f, 300.0f);  // claimed all the same, but not on the gem: no wobble
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    touchMoved(1, 205.0f, 205.0f);  // dragged onto it: a wobble
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The touch ends 60 units right of the centre, beyond the half width of 42.5, so the gem is
    // not selected even though the finger had crossed it.
    touchEnded(1, 260.0f, 200.0f);
    EXPECT_EQ(count("select_crystal"), 0);
}

// The gems' own action counts cannot reveal a slide or an appearance run by the scene, so the node
// needs another way to know. A count of 0 after a touch therefore means that no wobble was added
// on top of the animation.
TEST_F(CrystalNodeTest, AGemThatIsSlidingOrAppearingDoesNotStartAWobble) {
    CrystalNode* sliding = addGem(0, {200.0f, 200.0f});
    CrystalNode* appearing = addGem(1, {100.0f, 100.0f}, 0.5f);
    // The animation queue runs these on its own runner, not on the gems.
    scene->runAction(CrystalNode::initMoveAction(sliding, {200.0f, 300.0f}));
    scene->runAction(CrystalNode::initAppearAction(appearing));
    tick(2);
    EXPECT_TRUE(sliding->isAnimating());
    // The slide has moved the gem for two ticks, so the touch aims at its present position and not
    // at where it began.
    touchBegan(1, sliding->getPositionX(), sliding->getPositionY());
    touchEnded(1, sliding->getPositionX(), sliding->getPositionY());
    touchBegan(2, 100.0f, 100.0f);
    touchEnded(2, 100.0f, 100.0f);
    EXPECT_EQ(sliding->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(appearing->getNumberOfRunningActions(), 0u);

    tick(15);  // both have finished
    EXPECT_FALSE(sliding->isAnimating());
    touchBegan(3, 200.0f, 300.0f);
    EXPECT_EQ(sliding->getNumberOfRunningActions(), 1u);
    touchEnded(3, 200.0f, 300.0f);
}

// An interrupted move must clear the animating state too; otherwise the gem would go on refusing
// to wobble after a skip.
TEST_F(CrystalNodeTest, AStoppedSlideNoLongerCountsAsAnimating) {
    CrystalNode* node = addGem(0, {200.0f, 200.0f});
    scene->runAction(CrystalNode::initMoveAction(node, {200.0f, 300.0f}));
    tick(2);
    ASSERT_TRUE(node->isAnimating());
    scene->stopAllActions();  // a skipped group ends where it stands
    EXPECT_FALSE(node->isAnimating());
}

TEST_F(CrystalNodeTest, RemovingTakesTheGemOffItsParentAndStopsItsActions) {
    CrystalNode* node = addGem(0, {200.0f, 200.0f});
    // Leaving the scene drops the parent's reference. This one keeps the node valid for the checks
    // that follow.
    engine::RefPtr<CrystalNode> hold(node);
    node->runAction(node->initShakeAction());
    scene->runAction(CrystalNode::initRemoveAction(node));
    tick(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tap(1, 200.0f, 200.0f);  // off the scene, it no longer listens
    EXPECT_EQ(count("select_crystal"), 0);
}

}  // namespace

namespace {

TEST_F(CrystalNodeTest, EveryGemTypeHasItsFrameInTheBuiltSheet) {
    // The built sheets are sealed with the build's texture key, as the game opens them.
    engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
    engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
    engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
    const EngineTestScope scope;
    engine::FileUtils::getInstance()->addSearchPath(MIRAVEL_BINARY_DIR "/assets/mdpi");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // With the cache emptied first, a frame found below must come from crystal.plist and not from
    // the fixture.
    cache->removeSpriteFrames();
    cache->addSpriteFramesWithFile("crystal.plist");
    for (int type = 0; type < 12; ++type) {
        SCOPED_TRACE(CrystalNode::getFrameName(type));
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(CrystalNode::getFrameName(type));
        ASSERT_NE(frame, nullptr);
        CrystalNode* node = CrystalNode::create(Crystal::create(type));
        ASSERT_NE(node->getPicture(), nullptr);
        EXPECT_EQ(node->getPicture()->getSpriteFrame(), frame);
        // The picture has to take the frame's original size, not some other size recorded for it
        // in the sheet.
        EXPECT_EQ(node->getPicture()->getContentSize(), frame->getOriginalSize());
    }
}

}  // namespace
