/*
 * Plays short generated sounds through the engine on a backend without a device, and checks ids,
 * finish callbacks, pauses and recorded plays. Time passes only when a test runs the director's
 * main loop, which in turn advances the sounds, so an end falls in an exact tick. The engine is
 * used through static calls and its state would carry over between tests. Each test therefore
 * installs a new backend first and shuts the engine down at the end.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include "OggTestFile.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/EngineTestScope.h"

namespace engine {
namespace {

constexpr float TICK = 1.0f / 60.0f;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, which leaves `backend` empty. The engine owns the object from
        // then on, so this pointer holds only as long as the engine keeps that backend.
        backend_ = backend.get();
        AudioEngine::setBackend(std::move(backend));
        tenth_ = dir_.path() + "tenth.ogg";
        half_ = dir_.path() + "half.ogg";
        ASSERT_TRUE(audiotest::writeOggTone(tenth_, 2205));  // 0.1 s: 6 ticks
        ASSERT_TRUE(audiotest::writeOggTone(half_, 11025));  // 0.5 s: 30 ticks
    }

    // Ends the sounds and callbacks of the test, because callbacks hold references to its local
    // counters.
    void TearDown() override { AudioEngine::end(); }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->mainLoop(TICK);
        }
    }

    /// Plays `path` and counts its finish callbacks in `calls`.
    int playCounted(const std::string& path, int& calls) {
        const int id = AudioEngine::play2d(path);
        // The callback needs the id, so it is set after the sound has started. No tick passes in
        // between, so the end cannot be missed. `calls` is held by reference and must outlive the
        // sound.
        AudioEngine::setFinishCallback(id, [&calls](int, const std::string&) { ++calls; });
        return id;
    }

    audiotest::TempDir dir_;
    std::string tenth_;
    std::string half_;
    NullAudioBackend* backend_ = nullptr;
};

TEST_F(AudioEngineTest, FinishArrivesInTheDirectorTickWhereTheLengthIsReached) {
    int calls = 0;
    std::string reported;
    const int id = AudioEngine::play2d(half_);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, [&](int audioId, const std::string& path) {
        EXPECT_EQ(audioId, id);
        reported = path;
        ++calls;
    });
    // 0.5 s is 30 ticks, so the sound must still play after 29 and end in the next one.
    step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(AudioEngine::isPlaying(id));
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reported, half_);
    EXPECT_FALSE(AudioEngine::isPlaying(id));
    // Twice the sound's length again, to show that the end is reported once and not repeated.
    step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioEngineTest, PlaysAreRecordedWithTheDirectorsFrameAndTime) {
    Director* director = Director::getInstance();
    // Moves the director on first, so that the frame and time expected below are not just starting
    // values.
    step(3);
    const std::uint64_t frame = director->getTotalFrames();
    const double time = director->getTotalTime();
    AudioEngine::play2d(tenth_);
    step(2);
    AudioEngine::play2d(half_);
    ASSERT_EQ(backend_->getPlays().size(), 2u);
    EXPECT_EQ(backend_->getPlays()[0].startFrame, frame);
    // No tick passes between reading the time and playing, so the values must be equal. The second
    // play is compared with a tolerance, as its time is a sum of float steps.
    EXPECT_DOUBLE_EQ(backend_->getPlays()[0].startTime, time);
    EXPECT_EQ(backend_->getPlays()[1].startFrame, frame + 2);
    EXPECT_NEAR(backend_->getPlays()[1].startTime, time + 2.0 * TICK, 1e-9);
}

TEST_F(AudioEngineTest, PauseHoldsTheClockAndResumeGoesOn) {
    int calls = 0;
    const int id = playCounted(tenth_, calls);
    // Half of the six ticks. After the long pause exactly three more must remain, so the callback
    // comes in the third tick after resuming.
    step(3);
    AudioEngine::pause(id);
    step(120);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(AudioEngine::isPlaying(id));
    AudioEngine::resume(id);
    step(2);
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
}

// A sound is heard only if neither the game nor the suspension holds it. The two reasons are kept
// apart: `pause` and `resume` during a suspension change only the game's part, which shows once
// the suspension ends.
TEST_F(AudioEngineTest, ASuspensionHoldsEverySoundAndKeepsTheGamesOwnPauses) {
    const int playing = AudioEngine::play2d(half_);
    const int pausedByGame = AudioEngine::play2d(half_);
    AudioEngine::pause(pausedByGame);
    AudioEngine::setSuspended(true);
    EXPECT_TRUE(AudioEngine::isSuspended());
    // A sound started during the suspension gets a valid place but begins held, and starts to play
    // when the suspension ends.
    const int startedMeanwhile = AudioEngine::play2d(half_);
    for (const int id : {playing, pausedByGame, startedMeanwhile}) {
        EXPECT_TRUE(backend_->isPaused(id)) << id;
    }
    // The game resumes its own sound during the suspension: it still waits for the end.
    AudioEngine::resume(pausedByGame);
    EXPECT_TRUE(backend_->isPaused(pausedByGame));
    AudioEngine::pause(playing);  // and pauses another one
    step(60);
    // The suspension began before the first tick, so not even one tick may have been counted.
    EXPECT_DOUBLE_EQ(backend_->getElapsed(playing), 0.0);

    AudioEngine::setSuspended(false);
    EXPECT_TRUE(backend_->isPaused(playing));  // paused by the game: stays so
    EXPECT_FALSE(backend_->isPaused(pausedByGame));
    EXPECT_FALSE(backend_->isPaused(startedMeanwhile));
}

TEST_F(AudioEngineTest, EndingTheEngineEndsASuspension) {
    AudioEngine::setSuspended(true);
    AudioEngine::end();
    // Without this reset, sounds played after a restart of the engine would begin held.
    EXPECT_FALSE(AudioEngine::isSuspended());
}

TEST_F(AudioEngineTest, StopAndStopAllCallNoFinishCallback) {
    int stopped = 0;
    int others = 0;
    const int a = playCounted(tenth_, stopped);
    playCounted(half_, others);
    AudioEngine::stop(a);
    EXPECT_FALSE(AudioEngine::isPlaying(a));
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    // Longer than both sounds, so a callback that was kept by mistake would have had time to run.
    step(60);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(others, 0);
}

TEST_F(AudioEngineTest, MissingFilesGiveInvalidIdsAndNothingIsRecorded) {
    EXPECT_EQ(AudioEngine::play2d(dir_.path() + "absent.ogg"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    // Preloading reports a missing file through its result, just as playing does through the
    // invalid id.
    EXPECT_FALSE(AudioEngine::preload(dir_.path() + "absent.ogg"));
    EXPECT_TRUE(backend_->getPlays().empty());
    // Calls with the invalid id are harmless.
    AudioEngine::setFinishCallback(AudioEngine::INVALID_AUDIO_ID, [](int, const std::string&) {
        ADD_FAILURE() << "no sound, no callback";
    });
    AudioEngine::pause(AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::resume(AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::stop(AudioEngine::INVALID_AUDIO_ID);
    // Gives a callback stored under the invalid id the chance to run and fail the test.
    step(10);
}

TEST_F(AudioEngineTest, RelativeNamesResolveThroughTheSearchPaths) {
    const EngineTestScope scope;
    FileUtils::getInstance()->addSearchPath(dir_.path());
    const int id = AudioEngine::play2d("tenth.ogg");
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_EQ(backend_->getPlays().size(), 1u);
    // The backend is given the full path found by the search, not the name the game used.
    EXPECT_EQ(backend_->getPlays()[0].path, tenth_);
}

TEST_F(AudioEngineTest, IdsAreNeverReusedSoALateStopMissesNewSounds) {
    int calls = 0;
    const int first = AudioEngine::play2d(tenth_);
    // Six ticks end the first sound, so its id is out of use when the second one starts.
    step(6);
    const int second = playCounted(tenth_, calls);
    EXPECT_NE(first, second);
    AudioEngine::stop(first);  // long over: must not touch the new sound
    step(6);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioEngineTest, ACallbackMayStartAndStopSounds) {
    int chained = 0;
    int victim = 0;
    const int victimId = playCounted(half_, victim);
    const int id = AudioEngine::play2d(tenth_);
    // This runs while the engine is reporting finished sounds, so both calls change the set of
    // playing sounds during that work. The engine has to allow this.
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) {
        AudioEngine::stop(victimId);
        playCounted(tenth_, chained);
    });
    step(6);
    // The chained sound starts in tick 6 and must not count that tick as its own. It therefore
    // ends six ticks later, in tick 12.
    EXPECT_EQ(chained, 0);
    // The victim was stopped and the first sound is over, which leaves the chained one.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
    step(6);
    EXPECT_EQ(chained, 1);
    // Takes the total to 42 ticks, past the 30 at which the victim would have ended.
    step(30);
    EXPECT_EQ(victim, 0);
}

TEST_F(AudioEngineTest, APurgeStopsSoundsDropsCallbacksAndPlayingGoesOnAfterwards) {
    int before = 0;
    playCounted(tenth_, before);
    // Purging the director reaches the audio engine too. The callback is dropped without being
    // called, though its sound would have ended within the next ten ticks.
    Director::getInstance()->purge();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    step(10);
    EXPECT_EQ(before, 0);

    int after = 0;
    // Playing again needs no extra setup after the purge, and the director's ticks still drive the
    // new sound.
    playCounted(tenth_, after);
    step(6);
    EXPECT_EQ(after, 1);
}

TEST_F(AudioEngineTest, UncacheAllStopsEverything) {
    int calls = 0;
    // One file is only preloaded and the other is playing, so the call has to clear both kinds of
    // use.
    ASSERT_TRUE(AudioEngine::preload(half_));
    playCounted(tenth_, calls);
    AudioEngine::uncacheAll();
    EXPECT_EQ(backend_->getCachedCount(), 0u);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    step(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioEngineTest, UseNullBackendKeepsAnExistingNullBackend) {
    AudioEngine::useNullBackend();
    // The same object must stay in place. A replacement would lose the recorded plays and leave
    // `backend_` pointing to a destroyed object.
    EXPECT_EQ(AudioEngine::getBackend(), backend_);
}

}  // namespace
}  // namespace engine
