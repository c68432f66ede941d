/*
 * Steps frame animations over a sprite by hand and checks which frame the sprite shows along the
 * way. The fixture owns one texture, four frames cut from it and a sprite that starts on the
 * fourth. The animations use at most the first three, so index 3 means the animation has not
 * touched the sprite, or has put its old frame back. A test wraps an Animation in an Animate,
 * binds it with startWithTarget and then calls step, and shownFrame turns the result back into an
 * index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;

class SpriteAnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        texture_ = engine::Texture2D::createRenderTarget(64, 16);
        // Frame i starts at x = 16 * i and is 10 + i wide, so the last one spans 48 to 61 and
        // stays within the 64 pixel texture.
        for (int i = 0; i < 4; ++i) {
            // Frames of different sizes, so the sprite's content size tells which is shown.
            frames_.push_back(
                SpriteFrame::create(texture_.get(), Rect(i * 16.0f, 0, 10.0f + i, 10.0f)));
        }
        sprite_ = Sprite::createWithSpriteFrame(frames_[3]);
    }

    // The sprite goes before the frames it shows, and the frames before their texture. The pool is
    // drained last, when the fixture itself no longer holds any of them.
    void TearDown() override {
        sprite_ = nullptr;
        frames_.clear();
        texture_ = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    // Compares pointers, not contents, so a frame with an equal rectangle that is not in frames_
    // gives -1.
    int shownFrame() const {
        for (size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->getSpriteFrame() == frames_[i].get()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // The pointers are borrowed: frames_ keeps the frames alive until TearDown.
    std::vector<SpriteFrame*> firstThree() const {
        return {frames_[0].get(), frames_[1].get(), frames_[2].get()};
    }

    engine::RefPtr<engine::Texture2D> texture_;
    std::vector<engine::RefPtr<SpriteFrame>> frames_;
    engine::RefPtr<Sprite> sprite_;
};

}  // namespace

TEST_F(SpriteAnimateTest, ShowsEachFrameForItsDelayOverEveryLoop) {
    Animation* animation = Animation::createWithSpriteFrames(firstThree(), 0.1f, 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);

    animate->startWithTarget(sprite_.get());
    EXPECT_EQ(shownFrame(), 3);  // nothing changes before the first step
    std::vector<int> shown;
    for (int step = 1; step <= 36; ++step) {
        animate->step(FRAME_TIME);
        shown.push_back(shownFrame());
    }
    EXPECT_TRUE(animate->isDone());
    // Six steps (0.1 s) per frame: 0, 1, 2, then the second loop.
    for (int step = 1; step <= 36; ++step) {
        const int expected = ((step) / 6) % 3;
        // Step 5 gives 0, step 6 gives 1 and step 18 is back at 0 for the second loop. Step 36
        // would give 0 again, but the animation is over by then and has to stay on frame 2.
        EXPECT_EQ(shown[static_cast<size_t>(step - 1)], step == 36 ? 2 : expected)
            << "step " << step;
    }
    EXPECT_EQ(sprite_->getContentSize(), Size(12, 10));  // the last frame's size
}

TEST_F(SpriteAnimateTest, RestoresTheOriginalFrameOnlyWhenAsked) {
    for (bool restore : {false, true}) {
        // The pass without restoring leaves frame 1 on the sprite, so each pass has to put frame 3
        // back first.
        sprite_->setSpriteFrame(frames_[3].get());
        Animation* animation = Animation::createWithSpriteFrames(firstThree(), 0.1f);
        animation->setRestoreOriginalFrame(restore);
        Animate* animate = Animate::create(animation);
        animate->startWithTarget(sprite_.get());
        // Ten steps are about 0.167 s, which lies between 0.1 and 0.2 and so within frame 1.
        for (int step = 0; step < 10; ++step) {
            animate->step(FRAME_TIME);
        }
        EXPECT_EQ(shownFrame(), 1);
        animate->stop();  // stopped early
        EXPECT_EQ(shownFrame(), restore ? 3 : 1) << "restore " << restore;
    }
}

TEST_F(SpriteAnimateTest, CloneAndReverse) {
    Animation* animation = Animation::createWithSpriteFrames(firstThree(), 0.05f, 3);
    Animate* animate = Animate::create(animation);
    Animate* copy = animate->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, animate);
    EXPECT_FLOAT_EQ(copy->getDuration(), animate->getDuration());
    EXPECT_EQ(copy->getAnimation()->getLoops(), 3u);

    Animate* back = animate->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), animate->getDuration());
    back->startWithTarget(sprite_.get());
    // One step of 1/60 s is shorter than the 0.05 s delay, so the first frame of the reversed
    // order is still showing: index 2.
    back->step(FRAME_TIME);
    EXPECT_EQ(shownFrame(), 2);
    // The original keeps its order.
    EXPECT_EQ(animation->getFrames().front().get(), frames_[0].get());
}

TEST_F(SpriteAnimateTest, OddInputsAreHarmless) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    // Null frames are dropped, a negative delay counts as zero and zero loops become one.
    Animation* sparse =
        Animation::createWithSpriteFrames({nullptr, frames_[1].get(), nullptr}, -1.0f, 0);
    EXPECT_EQ(sparse->getFrames().size(), 1u);
    EXPECT_EQ(sparse->getLoops(), 1u);
    EXPECT_FLOAT_EQ(sparse->getDuration(), 0.0f);

    Animation* empty = Animation::createWithSpriteFrames({}, 0.1f);
    Animate* nothing = Animate::create(empty);
    nothing->startWithTarget(sprite_.get());
    nothing->step(FRAME_TIME);
    EXPECT_TRUE(nothing->isDone());
    EXPECT_EQ(shownFrame(), 3);

    // A target that is not a sprite is left alone.
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // On a sprite, 0.25 s would have reached frame 2; here the node must keep its zero size
    // through start, step and stop.
    Animate* onNode = Animate::create(Animation::createWithSpriteFrames(firstThree(), 0.1f));
    onNode->startWithTarget(node.get());
    onNode->step(0.25f);
    onNode->stop();
    EXPECT_EQ(node->getContentSize(), Size::ZERO);
}
