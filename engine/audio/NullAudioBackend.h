#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The sound backend without a device: it keeps every sound's time on the game clock and
/// ends it once the file's length has passed, so headless runs and tests hear "nothing" yet
/// get the same finish callbacks, at reproducible frames.
///
/// A file must be a readable Ogg Vorbis stream (its length comes from the stream), so a
/// broken file fails here exactly as it fails on a device. Every successful play is
/// recorded with the director's game time and frame when it started, for tests to inspect.
class NullAudioBackend : public AudioBackend {
public:
    struct Play {
        int id;
        std::string path;
        bool loop;
        float volume;
        double startTime;          // the director's game time when it started
        std::uint64_t startFrame;  // the director's frame count when it started
    };

    /// Length in seconds of an Ogg Vorbis file, or a negative value when it cannot be read.
    static double readDuration(const std::string& fullPath);

    const char* getName() const override { return "null"; }
    bool preload(const std::string& fullPath) override;
    bool play(int id, const std::string& fullPath, bool loop, float volume) override;
    void pause(int id) override;
    void resume(int id) override;
    void stop(int id) override;
    void stopAll() override;
    void uncacheAll() override;
    void update(float dt, std::vector<int>& finished) override;

    /// Every play that started, oldest first (stopped and finished ones included).
    const std::vector<Play>& getPlays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    bool isPlaying(int id) const { return sounds_.count(id) != 0; }
    bool isPaused(int id) const;
    /// Seconds sound `id` has played (paused time excluded); negative when it is not playing.
    double getElapsed(int id) const;
    std::size_t getCachedCount() const { return durations_.size(); }

private:
    struct Sound {
        double duration;
        double elapsed = 0.0;
        bool loop = false;
        bool paused = false;
        std::uint64_t order = 0;  // start order: sounds ending in one tick report in it
    };

    /// Cached length of the file; negative when it cannot be read.
    double durationOf(const std::string& fullPath);

    std::unordered_map<std::string, double> durations_;
    std::unordered_map<int, Sound> sounds_;
    std::vector<Play> plays_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
