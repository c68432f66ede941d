// Sound devices missing at start, lost while playing, and appearing later: the game plays
// on silently and takes up the device that comes.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "OggTestFile.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

/// Chooses SDL's audio driver for the devices the engine opens: "dummy" is a device that
/// always opens, an unknown name a machine without one.
void useAudioDriver(const char* name) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::end();
        tone_ = dir_.path() + "tone.ogg";
        ASSERT_TRUE(audiotest::writeOggTone(tone_, 2205));  // 0.1 s
    }
    void TearDown() override {
        AudioEngine::end();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }

    static std::string backendName() {
        AudioBackend* backend = AudioEngine::getBackend();
        return backend != nullptr ? backend->getName() : "none";
    }

    audiotest::TempDir dir_;
    std::string tone_;
    LogCapture logged_;
};

TEST_F(AudioDeviceTest, NoDeviceAtStartPlaysSilentlyAndTakesUpOneThatAppears) {
    useAudioDriver("no-such-driver");
    int finished = 0;
    const int id = AudioEngine::play2d(tone_);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    EXPECT_EQ(backendName(), "null");
    EXPECT_TRUE(AudioEngine::isWaitingForDevice());
    EXPECT_THAT(logged_.lines(), Contains(HasSubstr("playing silently until one appears")));
    // The game goes on: the silent sound ends on the game clock as a heard one would.
    for (int frame = 0; frame < 6; ++frame) {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    EXPECT_EQ(finished, 1);

    AudioEngine::deviceAdded();  // still nothing to open: stays silent, still waiting
    EXPECT_EQ(backendName(), "null");
    EXPECT_TRUE(AudioEngine::isWaitingForDevice());

    useAudioDriver("dummy");
    AudioEngine::deviceAdded();
    EXPECT_EQ(backendName(), "sdl_mixer");
    EXPECT_FALSE(AudioEngine::isWaitingForDevice());
    EXPECT_THAT(logged_.lines(), Contains(HasSubstr("sound is back")));
    EXPECT_NE(AudioEngine::play2d(tone_), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioDeviceTest, ALostDeviceKeepsPlayingSilentlyAndAReturningOneIsOpenedAfresh) {
    useAudioDriver("dummy");
    ASSERT_NE(AudioEngine::play2d(tone_), AudioEngine::INVALID_AUDIO_ID);
    AudioBackend* before = AudioEngine::getBackend();
    ASSERT_EQ(backendName(), "sdl_mixer");
    AudioEngine::deviceAdded();  // a second device beside a working one: nothing to do
    EXPECT_EQ(AudioEngine::getBackend(), before);

    AudioEngine::deviceLost();
    EXPECT_TRUE(AudioEngine::isWaitingForDevice());
    EXPECT_THAT(logged_.lines(), Contains(HasSubstr("the sound device went away")));
    EXPECT_EQ(AudioEngine::getBackend(), before);  // SDL feeds the lost device in silence
    EXPECT_NE(AudioEngine::play2d(tone_), AudioEngine::INVALID_AUDIO_ID);

    AudioEngine::deviceAdded();
    EXPECT_FALSE(AudioEngine::isWaitingForDevice());
    EXPECT_EQ(backendName(), "sdl_mixer");
    EXPECT_NE(AudioEngine::play2d(tone_), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioDeviceTest, ChosenSilenceWaitsForNoDevice) {
    useAudioDriver("no-such-driver");
    AudioEngine::lazyInit();
    ASSERT_TRUE(AudioEngine::isWaitingForDevice());
    AudioEngine::useNullBackend();  // a headless run
    EXPECT_FALSE(AudioEngine::isWaitingForDevice());
    useAudioDriver("dummy");
    AudioEngine::deviceAdded();
    EXPECT_EQ(backendName(), "null");
    AudioEngine::deviceLost();
    EXPECT_FALSE(AudioEngine::isWaitingForDevice());
}

}  // namespace
}  // namespace engine
