/*
 * Drives a compliment banner through simulated frames and checks its text, sound and opacity at
 * chosen moments. A test builds the hand-over action, plays it on a separate node and then
 * advances time, because the compliment itself runs on the banner node's own queue. Sounds are
 * observed as PLAY_AUDIO events counted by the fixture. The waits add up across a test, so
 * changing one shifts the moments that later checks look at.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "nodes/ComplimentNode.h"
#include "nodes/LabelHelper.h"
#include "services/AudioEffect.h"

using widget_test::WidgetTest;

namespace {

class ComplimentNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        compliment = ComplimentNode::create();
        ASSERT_NE(compliment, nullptr);
        scene->addChild(compliment);
        tick(1);
    }

    /// Plays the hand-over call the way a request's group would, on some other node.
    void play(engine::FiniteTimeAction* action) {
        // A fresh node plays each hand-over, so hasRunningActions() on the compliment reports its
        // own queue and not this call.
        auto* player = engine::Node::create();
        scene->addChild(player);
        player->runAction(action);
    }

    ComplimentNode* compliment = nullptr;
};

TEST_F(ComplimentNodeTest, TheBannerRestsAllButInvisibleOverTheBoard) {
    engine::Sprite* banner = compliment->getBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getPosition(), (engine::Vec2{225.0f, 440.0f}));
    // The resting opacity is 1, while a finished fade-out leaves 0, as the timing test below
    // shows.
    EXPECT_EQ(banner->getOpacity(), 1);
    EXPECT_TRUE(banner->isCascadeOpacityEnabled());
    ASSERT_NE(compliment->getTextLabel(), nullptr);
    EXPECT_EQ(compliment->getTextLabel()->getParent(), banner);
    EXPECT_EQ(compliment->getTextLabel()->getPosition(), (engine::Vec2{204.0f, 57.0f}));
    EXPECT_EQ(compliment->getTextLabel()->getColor(), LabelHelper::GOLD);
    EXPECT_EQ(compliment->getTextLabel()->getString(), "");
    EXPECT_TRUE(compliment->isPausable());
}

// Measured from the first tick, the checks fall at about 0.15, 0.25, 0.35, 0.90 and 1.10 s: before
// the text, after it, fully visible, still held, and gone.
TEST_F(ComplimentNodeTest, ShowsTextAndSoundAfterAPauseThenFadesInHoldsAndFadesOut) {
    play(compliment->initComplimentAction("DOUBLE!", AudioEffect::ACHIEVEMENT_APPEAR_1));
    tick(1);  // the hand-over plays; the compliment now runs on its own queue
    EXPECT_TRUE(compliment->hasRunningActions());
    tickSeconds(0.15f);
    EXPECT_EQ(compliment->getTextLabel()->getString(), "");
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 0);
    tickSeconds(0.1f);  // past 0.2 s
    EXPECT_EQ(compliment->getTextLabel()->getString(), "DOUBLE!");
    ASSERT_EQ(count(EventType::PLAY_AUDIO), 1);
    EXPECT_EQ(last(EventType::PLAY_AUDIO)->text, AudioEffect::ACHIEVEMENT_APPEAR_1);
    tickSeconds(0.1f);  // faded in
    EXPECT_EQ(compliment->getBanner()->getOpacity(), 255);
    EXPECT_EQ(compliment->getTextLabel()->getDisplayedOpacity(), 255);
    tickSeconds(0.55f);  // held
    EXPECT_EQ(compliment->getBanner()->getOpacity(), 255);
    tickSeconds(0.2f);  // faded out
    EXPECT_EQ(compliment->getBanner()->getOpacity(), 0);
    tick(2);
    EXPECT_FALSE(compliment->hasRunningActions());
}

TEST_F(ComplimentNodeTest, QuickComplimentsPlayOneAfterTheOtherASecondEach) {
    play(compliment->initComplimentAction("DOUBLE!", AudioEffect::ACHIEVEMENT_APPEAR_1));
    play(compliment->initComplimentAction("TRIPLE!", AudioEffect::ACHIEVEMENT_APPEAR_1));
    tick(1);
    // Both hand-overs have played by now: the first compliment is running and one waits behind it.
    EXPECT_EQ(compliment->getPendingCount(), 1u);
    // At 0.95 s the first compliment still owns the label. At 1.25 s the second has passed its own
    // pause, and by 2.05 s the queue is empty.
    tickSeconds(0.95f);
    EXPECT_EQ(compliment->getTextLabel()->getString(), "DOUBLE!");
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 1);
    tickSeconds(0.3f);  // the second one's own 0.2 s pause is over
    EXPECT_EQ(compliment->getTextLabel()->getString(), "TRIPLE!");
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 2);
    tickSeconds(0.8f);
    EXPECT_FALSE(compliment->hasRunningActions());
    EXPECT_EQ(compliment->getBanner()->getOpacity(), 0);
}

TEST_F(ComplimentNodeTest, TheRequestThatAsksForItDoesNotWait) {
    auto* hand = compliment->initComplimentAction("SUPER!", AudioEffect::ACHIEVEMENT_APPEAR_2);
    // A zero duration lets a sequence holding this action move on at once, although the compliment
    // takes about a second.
    EXPECT_FLOAT_EQ(hand->getDuration(), 0.0f);
}

TEST_F(ComplimentNodeTest, StandsStillWhileTheGameIsPaused) {
    play(compliment->initComplimentAction("DOUBLE!", AudioEffect::ACHIEVEMENT_APPEAR_1));
    tick(1);
    director->getEventDispatcher()->dispatchCustomEvent(EventType::GAME_PAUSE);
    // Two seconds would outlast a whole compliment, so an empty label shows that even the opening
    // 0.2 s pause stood still.
    tickSeconds(2.0f);
    EXPECT_EQ(compliment->getTextLabel()->getString(), "");
    EXPECT_TRUE(compliment->hasRunningActions());
    director->getEventDispatcher()->dispatchCustomEvent(EventType::GAME_RESUME);
    tickSeconds(0.3f);
    EXPECT_EQ(compliment->getTextLabel()->getString(), "DOUBLE!");
}

}  // namespace
