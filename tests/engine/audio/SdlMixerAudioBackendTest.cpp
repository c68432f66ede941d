#include "engine/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "OggTestFile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr float TICK = 1.0f / 60.0f;

// These tests run a real mixer on SDL's dummy audio driver, which consumes sound at the
// speed of a real device without one: a sound's end arrives after its length in real time.
// The tests step the director until it is delivered (within a generous deadline), since
// the delivery happens only inside a director tick.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never make noise when run by hand; ctest sets the same.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto backend = SdlMixerAudioBackend::open();
        ASSERT_NE(backend, nullptr) << "the dummy audio driver should always open";
        backend_ = backend.get();
        AudioEngine::setBackend(std::move(backend));
        shortSound_ = dir_.path() + "short.ogg";
        longSound_ = dir_.path() + "long.ogg";
        ASSERT_TRUE(audiotest::writeOggTone(shortSound_, 1102));  // 50 ms
        ASSERT_TRUE(audiotest::writeOggTone(longSound_, 4410));   // 200 ms
    }

    void TearDown() override { AudioEngine::end(); }

    /// Steps the director until `done()` holds or five seconds of real time have passed.
    template <typename Predicate>
    bool stepUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            insideTick_ = true;
            Director::getInstance()->mainLoop(TICK);
            insideTick_ = false;
            std::this_thread::yield();
        }
        return true;
    }

    audiotest::TempDir dir_;
    std::string shortSound_;
    std::string longSound_;
    SdlMixerAudioBackend* backend_ = nullptr;
    bool insideTick_ = false;
};

TEST_F(SdlMixerAudioBackendTest, DeliversTheFinishOnTheMainThreadDuringATick) {
    const int id = AudioEngine::play2d(shortSound_);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    int calls = 0;
    int reportedId = -100;
    std::string reportedPath;
    std::thread::id thread;
    bool duringTick = false;
    AudioEngine::setFinishCallback(id, [&](int audioId, const std::string& path) {
        ++calls;
        duringTick = insideTick_;
        reportedId = audioId;
        reportedPath = path;
        thread = std::this_thread::get_id();
    });
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reportedId, id);
    EXPECT_EQ(reportedPath, shortSound_);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_TRUE(duringTick);
    EXPECT_FALSE(AudioEngine::isPlaying(id));
}

TEST_F(SdlMixerAudioBackendTest, AStoppedSoundGetsNoFinishCallback) {
    int stoppedCalls = 0;
    int otherCalls = 0;
    const int stopped = AudioEngine::play2d(longSound_);
    const int other = AudioEngine::play2d(longSound_);
    ASSERT_NE(stopped, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(other, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(stopped, [&](int, const std::string&) { ++stoppedCalls; });
    AudioEngine::setFinishCallback(other, [&](int, const std::string&) { ++otherCalls; });
    AudioEngine::stop(stopped);
    EXPECT_FALSE(AudioEngine::isPlaying(stopped));
    ASSERT_TRUE(stepUntil([&] { return otherCalls > 0; }));
    EXPECT_EQ(stoppedCalls, 0);
}

TEST_F(SdlMixerAudioBackendTest, ChannelsAreReusedAfterTheirSoundsEnd) {
    // More sounds than the first allocation of channels, all at once, then again: the
    // channels grow once and every report reaches its own sound.
    constexpr int COUNT = 40;
    std::vector<int> ids;
    int finished = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < COUNT; ++i) {
            const int id = AudioEngine::play2d(shortSound_);
            ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
            AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++finished; });
            ids.push_back(id);
        }
        ASSERT_TRUE(stepUntil([&] { return finished == COUNT * (round + 1); }));
    }
    EXPECT_GE(backend_->getChannelCount(), COUNT);
    EXPECT_LE(backend_->getChannelCount(), 2 * COUNT);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

TEST_F(SdlMixerAudioBackendTest, PausedSoundsDoNotEnd) {
    int calls = 0;
    const int paused = AudioEngine::play2d(longSound_);
    const int running = AudioEngine::play2d(longSound_);
    AudioEngine::pause(paused);
    AudioEngine::setFinishCallback(paused, [&](int, const std::string&) { ++calls; });
    AudioEngine::setFinishCallback(running, [&](int, const std::string&) { ++calls; });
    ASSERT_TRUE(stepUntil([&] { return calls == 1; }));
    EXPECT_TRUE(AudioEngine::isPlaying(paused));
    AudioEngine::resume(paused);
    ASSERT_TRUE(stepUntil([&] { return calls == 2; }));
}

TEST_F(SdlMixerAudioBackendTest, UnreadableFilesGiveAnInvalidId) {
    const std::string garbage = dir_.path() + "garbage.ogg";
    std::ofstream(garbage) << "definitely not a sound";
    EXPECT_EQ(AudioEngine::play2d(garbage), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(AudioEngine::preload(garbage));
    EXPECT_EQ(AudioEngine::play2d(dir_.path() + "missing.ogg"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(AudioEngine::preload(shortSound_));
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}

// A file that begins as Ogg Vorbis is only looked at that far before its decode is queued;
// when the rest of it turns out broken there, nothing is cached and a play reports it.
TEST_F(SdlMixerAudioBackendTest, AnOggVorbisFileBrokenAfterItsFirstPageFailsWhenPlayed) {
    std::ifstream in(shortSound_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 27u);
    std::size_t firstPage = 27 + static_cast<unsigned char>(bytes[26]);
    for (std::size_t i = 0; i < static_cast<unsigned char>(bytes[26]); ++i) {
        firstPage += static_cast<unsigned char>(bytes[27 + i]);
    }
    ASSERT_LT(firstPage, bytes.size());
    const std::string broken = dir_.path() + "broken.ogg";
    std::ofstream(broken, std::ios::binary) << bytes.substr(0, firstPage) << "not the rest";

    EXPECT_TRUE(AudioEngine::preload(broken));
    AudioEngine::finishPreloads();
    EXPECT_EQ(AudioEngine::getPendingPreloads(), 0u);
    EXPECT_EQ(AudioEngine::play2d(broken), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(AudioEngine::play2d(shortSound_), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(SdlMixerAudioBackendTest, APreloadIsDecodedOffTheMainThreadAndPlaysFromTheCache) {
    ASSERT_TRUE(AudioEngine::preload(shortSound_));
    ASSERT_TRUE(AudioEngine::preload(longSound_));
    ASSERT_TRUE(AudioEngine::preload(shortSound_));  // asked twice, decoded once
    AudioEngine::finishPreloads();
    EXPECT_EQ(AudioEngine::getPendingPreloads(), 0u);
    int calls = 0;
    const int id = AudioEngine::play2d(longSound_);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    ASSERT_TRUE(stepUntil([&] { return calls == 1; }));
}

TEST_F(SdlMixerAudioBackendTest, APlayBeforeItsDecodeCameInWaitsForItAndPlays) {
    ASSERT_TRUE(AudioEngine::preload(shortSound_));
    int calls = 0;
    const int id = AudioEngine::play2d(shortSound_);  // the decode may still be under way
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getPendingPreloads(), 0u);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++calls; });
    ASSERT_TRUE(stepUntil([&] { return calls == 1; }));
}

TEST_F(SdlMixerAudioBackendTest, UncachingWaitsForDecodesUnderWayAndKeepsNothing) {
    ASSERT_TRUE(AudioEngine::preload(shortSound_));
    ASSERT_TRUE(AudioEngine::preload(longSound_));
    AudioEngine::uncacheAll();
    EXPECT_EQ(AudioEngine::getPendingPreloads(), 0u);
    // Played again, a file is read again.
    EXPECT_NE(AudioEngine::play2d(shortSound_), AudioEngine::INVALID_AUDIO_ID);
}

TEST(SdlMixerAudioFallbackTest, NoDeviceMeansTheNullBackend) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine::end();
    EXPECT_EQ(SdlMixerAudioBackend::open(), nullptr);
    ASSERT_TRUE(AudioEngine::lazyInit());
    EXPECT_STREQ(AudioEngine::getBackend()->getName(), "null");
    AudioEngine::end();
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace engine
