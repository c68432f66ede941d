#include "engine/audio/NullAudioBackend.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/scene/Director.h"

namespace engine {

namespace {

// A 1/60 s tick is not exact in binary floating point: summed 30 times it may fall a hair
// short of 0.5 s. Times within this margin count as reached, so a sound ends on the tick
// its length names.
constexpr double TIME_EPSILON = 1e-6;

}  // namespace

double NullAudioBackend::readDuration(const std::string& fullPath) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr) {
        return -1.0;
    }
    OggVorbis_File vf;
    // ov_open takes the FILE on success (ov_clear closes it); on failure it stays ours.
    if (ov_open(file, &vf, nullptr, 0) != 0) {
        std::fclose(file);
        return -1.0;
    }
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return seconds < 0.0 ? -1.0 : seconds;
}

double NullAudioBackend::durationOf(const std::string& fullPath) {
    auto it = durations_.find(fullPath);
    if (it != durations_.end()) {
        return it->second;
    }
    const double seconds = readDuration(fullPath);
    // Only good files are cached: a file that is written later (or fixed) gets a new try.
    if (seconds >= 0.0) {
        durations_.emplace(fullPath, seconds);
    }
    return seconds;
}

bool NullAudioBackend::preload(const std::string& fullPath) {
    return durationOf(fullPath) >= 0.0;
}

bool NullAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
    const double seconds = durationOf(fullPath);
    if (seconds < 0.0) {
        return false;
    }
    Sound sound;
    sound.duration = seconds;
    sound.loop = loop;
    sound.order = nextOrder_++;
    sounds_[id] = sound;
    const Director* director = Director::getInstance();
    plays_.push_back(
        Play{id, fullPath, loop, volume, director->getTotalTime(), director->getTotalFrames()});
    return true;
}

void NullAudioBackend::pause(int id) {
    auto it = sounds_.find(id);
    if (it != sounds_.end()) {
        it->second.paused = true;
    }
}

void NullAudioBackend::resume(int id) {
    auto it = sounds_.find(id);
    if (it != sounds_.end()) {
        it->second.paused = false;
    }
}

void NullAudioBackend::stop(int id) {
    sounds_.erase(id);
}

void NullAudioBackend::stopAll() {
    sounds_.clear();
}

void NullAudioBackend::uncacheAll() {
    sounds_.clear();
    durations_.clear();
}

bool NullAudioBackend::isPaused(int id) const {
    auto it = sounds_.find(id);
    return it != sounds_.end() && it->second.paused;
}

double NullAudioBackend::getElapsed(int id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? -1.0 : it->second.elapsed;
}

void NullAudioBackend::update(float dt, std::vector<int>& finished) {
    std::vector<std::pair<std::uint64_t, int>> ended;
    for (auto& [id, sound] : sounds_) {
        if (sound.paused) {
            continue;
        }
        sound.elapsed += dt;
        if (!sound.loop && sound.elapsed + TIME_EPSILON >= sound.duration) {
            ended.emplace_back(sound.order, id);
        }
    }
    // The map has no order; sounds that end in the same tick report in the order they began.
    std::sort(ended.begin(), ended.end());
    for (const auto& [order, id] : ended) {
        sounds_.erase(id);
        finished.push_back(id);
    }
}

}  // namespace engine
