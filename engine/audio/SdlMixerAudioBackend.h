#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// The sound-device backend: SDL_mixer, one mixer channel per playing sound.
///
/// SDL_mixer reports a finished channel on its audio thread (or, for a halted channel, on
/// the caller's). That report only queues the channel number; the main thread turns it
/// back into a sound id in `update`. A channel is handed out again only after its report
/// has been collected, so a report can never be charged to the next sound on the channel.
class SdlMixerAudioBackend : public AudioBackend {
public:
    /// Opens the default audio device; null (with a log line) when there is none. Only one
    /// backend may be open at a time: SDL_mixer's device and channels are process-wide.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    const char* getName() const override { return "sdl_mixer"; }
    bool preload(const std::string& fullPath) override;
    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void stopAll() override;
    void uncacheAll() override;
    void update(float dt, std::vector<int>& finished) override;

    /// Mixer channels allocated so far (they grow when every one is busy).
    int getChannelCount() const { return static_cast<int>(channelIds_.size()); }

private:
    SdlMixerAudioBackend() = default;

    Mix_Chunk* chunkFor(const std::string& fullPath);
    /// Collects the queued channel reports: frees the channels and keeps the ids of sounds
    /// that ended on their own.
    void drainFinishedChannels();
    int findFreeChannel();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // Per mixer channel: the sound id on it, FREE, or HALTED (stopped, report still due).
    std::vector<int> channelIds_;
    std::unordered_map<int, int> channelOfId_;
    std::vector<int> endedIds_;
    bool audioSubsystemStarted_ = false;
};

}  // namespace engine
