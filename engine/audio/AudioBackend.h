#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// What `AudioEngine` plays sounds through: a sound device (SDL_mixer) or the null backend
/// that only keeps time.
///
/// The facade owns the ids: it picks one per play and hands it in, so ids stay unique
/// across backends. Paths arrive already resolved to files that exist. Every call is made
/// on the main thread; a backend that is told of finished sounds on another thread keeps
/// them until `update` collects them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// A short name for log lines ("sdl_mixer", "null").
    virtual const char* getName() const = 0;

    /// Loads the file into the cache; false when it cannot be decoded. A backend may decode on
    /// a thread of its own and answer once it knows the file is one it can decode; a play of
    /// the file before the decode is in waits for it.
    virtual bool preload(const std::string& fullPath) = 0;
    /// Preloads still being decoded; those finished meanwhile are taken into the cache now.
    virtual std::size_t getPendingPreloads() { return 0; }
    /// Returns once every preload is decoded and in the cache.
    virtual void finishPreloads() {}
    /// Starts the file as sound `id`; false when it cannot be decoded or played, in which
    /// case the id is not used.
    virtual bool play(int id, const std::string& fullPath, bool loop, float volume) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    /// Ends sound `id` now. A stopped sound is never reported by `update`.
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    /// Drops every cached file; sounds that are playing are stopped first.
    virtual void uncacheAll() = 0;

    /// Called once per director tick with the tick's time: appends to `finished` the ids of
    /// the sounds that have ended on their own since the last call, in the order they ended.
    virtual void update(float dt, std::vector<int>& finished) = 0;
};

}  // namespace engine
