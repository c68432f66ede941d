#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/WorkerPool.h"

struct Mix_Chunk;

namespace engine {

/// The sound-device backend: SDL_mixer, one mixer channel per playing sound.
///
/// SDL_mixer reports a finished channel on its audio thread (or, for a halted channel, on
/// the caller's). That report only queues the channel number; the main thread turns it
/// back into a sound id in `update`. A channel is handed out again only after its report
/// has been collected, so a report can never be charged to the next sound on the channel.
///
/// A preloaded Ogg Vorbis file is decoded and converted to the device's format on a thread of
/// the backend's own (with libvorbisfile and SDL's converter, which touch no mixer state);
/// the main thread only wraps the samples in a chunk. Other files, and a play that comes
/// before its decode, load on the main thread as SDL_mixer does.
class SdlMixerAudioBackend : public AudioBackend {
public:
    /// Opens the default audio device; null (with a log line) when there is none. Only one
    /// backend may be open at a time: SDL_mixer's device and channels are process-wide.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    const char* getName() const override { return "sdl_mixer"; }
    bool preload(const std::string& fullPath) override;
    std::size_t getPendingPreloads() override;
    void finishPreloads() override { finishDecoding(); }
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
    /// A file decoded off the main thread: samples in the device's format, or nothing.
    struct Decoded {
        std::string path;
        std::vector<std::uint8_t> samples;
        bool ok = false;
    };

    SdlMixerAudioBackend() = default;

    Mix_Chunk* chunkFor(const std::string& fullPath);
    /// Decodes on the decoding thread; reads only the device format, fixed once open.
    Decoded decode(const std::string& fullPath) const;
    /// Takes the finished decodes into the cache.
    void collectDecoded();
    /// Waits for the decodes under way and takes them in.
    void finishDecoding();
    /// Collects the queued channel reports: frees the channels and keeps the ids of sounds
    /// that ended on their own.
    void drainFinishedChannels();
    int findFreeChannel();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // The samples of chunks made from decoded files: SDL_mixer does not own them.
    std::unordered_map<std::string, std::vector<std::uint8_t>> samples_;
    std::unordered_set<std::string> decoding_;  // preloads not taken in yet
    int deviceFrequency_ = 0;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::mutex decodedMutex_;
    std::vector<Decoded> decoded_;  // filled by the decoding thread
    // Per mixer channel: the sound id on it, FREE, or HALTED (stopped, report still due).
    std::vector<int> channelIds_;
    std::unordered_map<int, int> channelOfId_;
    std::vector<int> endedIds_;
    bool audioSubsystemStarted_ = false;
    // Last: its thread is stopped first, before what it reports into goes.
    WorkerPool decoder_{1};
};

}  // namespace engine
