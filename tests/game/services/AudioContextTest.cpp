/*
 * Drives an AudioContext on an audio backend without a device and checks which sounds it records,
 * holds and forgets. The fixture keeps one running scene and moves time by calling the director's
 * main loop, so a sound ends after enough frames, not after a real wait. A test creates a context
 * from sound names, plays some, ticks for their file lengths and compares the recorded ids with
 * what the backend saw. The last test leaves contexts aside and follows a PlayAudioAction to the
 * event it posts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action/EventData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/AudioContext.h"
#include "services/PlayAudioAction.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The built sounds on the null backend: no device, but every sound lasts its real length
// on the game clock.
class AudioContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->purge();
        files = engine::FileUtils::getInstance();
        files->addSearchPath(MIRAVEL_BINARY_DIR "/assets");
        engine::AudioEngine::useNullBackend();
        backend = dynamic_cast<engine::NullAudioBackend*>(engine::AudioEngine::getBackend());
        // The cast gives null for any other kind of backend, so the null one has to be chosen
        // first.
        ASSERT_NE(backend, nullptr);
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
        director->mainLoop(FRAME);
    }

    void TearDown() override {
        // The scene member would otherwise outlive the engine's reset and be released only with
        // the fixture.
        scene = nullptr;
        engine::EngineContext::getInstance().reset();
    }

    // Runs whole frames until the time is covered: 0.5 seconds takes 30 of them. The 0.1 that
    // tests add to a length is about six frames of margin for the finish to arrive.
    void tickFor(double seconds) {
        for (double t = 0.0; t < seconds; t += FRAME) {
            director->mainLoop(FRAME);
        }
    }

    // Reads the length from the sound file itself, so the waits follow the assets when they
    // change. It needs the search path that SetUp adds.
    double lengthOf(const std::string& name) {
        return engine::NullAudioBackend::readDuration(
            files->fullPathForFilename(AudioContext::getFilePath(name)));
    }

    engine::Director* director = nullptr;
    engine::FileUtils* files = nullptr;
    engine::NullAudioBackend* backend = nullptr;
    engine::RefPtr<engine::Scene> scene;
};

TEST_F(AudioContextTest, CreatingAContextPreloadsItsSounds) {
    AudioContext* context = AudioContext::create({"001", "002_1", "003_1"});
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(backend->getCachedCount(), 3u);
    EXPECT_EQ(AudioContext::getFilePath("018_2"), "sound/018_2.ogg");
}

TEST_F(AudioContextTest, PlayedSoundsAreRecordedUntilTheyFinish) {
    AudioContext* context = AudioContext::create({"001", "009"});
    scene->addChild(context);
    // Neither file is assumed to be the shorter one.
    const double shortest = std::min(lengthOf("001"), lengthOf("009"));
    const double longest = std::max(lengthOf("001"), lengthOf("009"));
    ASSERT_GT(shortest, 0.0);

    context->play("001");
    context->play("009");
    ASSERT_EQ(context->getAudioIds().size(), 2u);
    EXPECT_LT(context->getAudioIds()[0], context->getAudioIds()[1]);  // start order
    ASSERT_EQ(backend->getPlays().size(), 2u);
    EXPECT_EQ(backend->getPlays()[0].path.find("sound/001.ogg") != std::string::npos, true);
    EXPECT_FALSE(backend->getPlays()[0].loop);
    EXPECT_EQ(backend->getPlays()[0].volume, 1.0f);

    tickFor(shortest + 0.1);
    // With lengths of 0.5 and 1.0 the first wait ends at about 0.6, when one sound is left, and
    // the second wait runs on to about 1.2. When the lengths differ by 0.2 or less, the longer
    // sound may end too close to this point, so the count is not checked.
    if (longest - shortest > 0.2) {
        EXPECT_EQ(context->getAudioIds().size(), 1u);
    }
    tickFor(longest - shortest + 0.1);
    EXPECT_TRUE(context->getAudioIds().empty());
}

TEST_F(AudioContextTest, PauseHoldsTheRecordedSoundsAndResumeLetsThemFinish) {
    AudioContext* context = AudioContext::create({"022_1"});
    scene->addChild(context);
    const double length = lengthOf("022_1");
    context->play("022_1");
    ASSERT_EQ(context->getAudioIds().size(), 1u);
    const int id = context->getAudioIds().front();
    tickFor(length / 2);

    context->pause();
    EXPECT_TRUE(backend->isPaused(id));
    // Twice the length would finish the sound if paused time counted; after the resume only the
    // second half is left to play.
    tickFor(length * 2);
    EXPECT_EQ(context->getAudioIds(), std::vector<int>{id});  // time stood still

    context->resume();
    EXPECT_FALSE(backend->isPaused(id));
    tickFor(length / 2 + 0.1);
    EXPECT_TRUE(context->getAudioIds().empty());
}

TEST_F(AudioContextTest, AFinishedSoundIsNoLongerPausedOrResumed) {
    AudioContext* context = AudioContext::create({"009"});
    scene->addChild(context);
    context->play("009");
    ASSERT_EQ(context->getAudioIds().size(), 1u);
    const int finished = context->getAudioIds().front();
    // The first id has to leave the record by itself here, because the pause below must meet only
    // the second play.
    tickFor(lengthOf("009") + 0.1);
    ASSERT_TRUE(context->getAudioIds().empty());
    context->play("009");
    ASSERT_EQ(context->getAudioIds().size(), 1u);
    const int playing = context->getAudioIds().front();
    context->pause();
    EXPECT_TRUE(backend->isPaused(playing));
    EXPECT_FALSE(backend->isPlaying(finished));
    EXPECT_EQ(context->getAudioIds(), std::vector<int>{playing});
}

TEST_F(AudioContextTest, SoundsStoppedFromOutsideAreForgottenAtTheNextPause) {
    AudioContext* context = AudioContext::create({"001"});
    scene->addChild(context);
    context->play("001");
    ASSERT_EQ(context->getAudioIds().size(), 1u);
    engine::AudioEngine::stopAll();  // as the sound switch does; no finish is reported
    // No finish arrived for the stopped sound, so it is the pause that has to drop ids which no
    // longer play. The second half checks that the same clearing does not lose a live sound.
    context->pause();
    EXPECT_TRUE(context->getAudioIds().empty());
    context->play("001");
    context->resume();
    EXPECT_EQ(context->getAudioIds().size(), 1u);  // a playing one stays
}

TEST_F(AudioContextTest, ASoundThatCannotPlayIsNotKeptForever) {
    // A name without a file still gives a context; the failure shows only at play, which must
    // leave no id behind since no finish would ever remove it.
    AudioContext* context = AudioContext::create({"no_such_sound"});
    ASSERT_NE(context, nullptr);
    context->play("no_such_sound");
    EXPECT_TRUE(context->getAudioIds().empty());
    EXPECT_TRUE(backend->getPlays().empty());
}

TEST_F(AudioContextTest, ASoundOutlivingItsContextFinishesWithoutReachingIt) {
    {
        engine::RefPtr<AudioContext> context = AudioContext::create({"001"});
        context->play("001");
        ASSERT_EQ(context->getAudioIds().size(), 1u);
        // Draining gives up the pool's reference from create, so the local pointer holds the last
        // one and the closing brace destroys the context. Without it the context would still be
        // alive when the sound finishes, and the test would prove nothing.
        engine::AutoreleasePool::getInstance().drain();
    }  // the context is gone; its sound plays on
    ASSERT_EQ(engine::AudioEngine::getPlayingAudioCount(), 1);
    tickFor(lengthOf("001") + 0.1);
    EXPECT_EQ(engine::AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(AudioContextTest, LeavingTheSceneDropsTheCachedSounds) {
    AudioContext* context = AudioContext::create({"001", "002_1"});
    scene->addChild(context);
    ASSERT_EQ(backend->getCachedCount(), 2u);
    context->removeFromParent();
    EXPECT_EQ(backend->getCachedCount(), 0u);
}

TEST_F(AudioContextTest, APlayAudioActionPostsItsNameWhenPlayed) {
    std::vector<std::string> names;
    auto* listener = engine::EventListenerCustom::create("play_audio", [&](engine::EventCustom* e) {
        // The cast is unchecked: whoever posts this event must attach a string EventData.
        names.push_back(static_cast<EventData<std::string>*>(e->getUserData())->getValue());
    });
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    engine::RefPtr<PlayAudioAction> action = PlayAudioAction::create("004_2");
    EXPECT_TRUE(names.empty());  // nothing until played
    scene->runAction(action.get());
    engine::RefPtr<PlayAudioAction> copy = action->clone();
    EXPECT_EQ(copy->getName(), "004_2");
    EXPECT_EQ(engine::RefPtr<PlayAudioAction>(action->reverse())->getName(), "004_2");
    // The action posts when the frame runs it. The clone and the reversed action carry the name
    // too but are never run, so exactly one name arrives.
    director->mainLoop(FRAME);
    EXPECT_EQ(names, std::vector<std::string>{"004_2"});
    // The listener writes to a local vector, so it must go before the test returns.
    director->getEventDispatcher()->removeEventListener(listener);
}

}  // namespace
