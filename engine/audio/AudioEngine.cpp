#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

const char* const TICK_KEY = "engine.audio.tick";

struct Sound {
    std::string filePath;
    AudioEngine::FinishCallback callback;
    bool paused = false;  // by `pause`, not by a suspension
};

struct State {
    std::unique_ptr<AudioBackend> backend;
    // Ordered by id, which is start order: stopAll and reset walk sounds oldest first.
    std::map<int, Sound> sounds;
    int nextId = 0;
    bool suspended = false;
    bool waitingForDevice = false;
    // The tick and the reset listener live on the director; a purge removes them, so they
    // are put back by the next play. The listener is held here too, so that dropping it
    // never depends on whether the dispatcher still has it.
    RefPtr<EventListenerCustom> resetListener;
};

State& state() {
    static State instance;
    return instance;
}

// The owner pointer the scheduler keys the tick by.
void* tickOwner() {
    return &state();
}

void stopTicking() {
    State& s = state();
    Director* director = Director::getInstance();
    director->getScheduler()->unschedule(TICK_KEY, tickOwner());
    if (s.resetListener) {
        director->getEventDispatcher()->removeEventListener(s.resetListener.get());
        s.resetListener = nullptr;
    }
}

void onDirectorReset() {
    State& s = state();
    if (s.backend) {
        s.backend->stopAll();
    }
    s.sounds.clear();
    stopTicking();
}

void startTicking() {
    State& s = state();
    Director* director = Director::getInstance();
    Scheduler* scheduler = director->getScheduler();
    if (!scheduler->isScheduled(TICK_KEY, tickOwner())) {
        scheduler->schedule([](float dt) { AudioEngine::update(dt); }, tickOwner(), 0.0f, TICK_KEY,
                            false);
    }
    if (!s.resetListener) {
        s.resetListener = EventListenerCustom::create(Director::EVENT_RESET,
                                                      [](EventCustom*) { onDirectorReset(); });
        director->getEventDispatcher()->addEventListenerWithFixedPriority(s.resetListener.get(), 0);
    }
}

std::string resolve(const std::string& filePath) {
    if (filePath.empty()) {
        return {};
    }
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(filePath);
    // Absolute names come back as they are, found or not.
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        return {};
    }
    return fullPath;
}

}  // namespace

bool AudioEngine::lazyInit() {
    State& s = state();
    if (s.backend) {
        return true;
    }
    s.backend = SdlMixerAudioBackend::open();
    if (!s.backend) {
        log("audio: no sound device, playing silently until one appears");
        s.backend = std::make_unique<NullAudioBackend>();
        s.waitingForDevice = true;
    }
    return true;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = state();
    s.sounds.clear();
    s.waitingForDevice = false;  // whoever chose this backend chose it on purpose
    // The old backend closes before the new one opens: a device is process-wide.
    s.backend.reset();
    s.backend = std::move(backend);
}

void AudioEngine::deviceAdded() {
    State& s = state();
    if (!s.waitingForDevice) {
        return;
    }
    // The lost device (or the silent stand-in) closes before the new one opens.
    s.sounds.clear();
    s.backend.reset();
    s.backend = SdlMixerAudioBackend::open();
    if (s.backend) {
        s.waitingForDevice = false;
        log("audio: a sound device appeared, sound is back");
    } else {
        s.backend = std::make_unique<NullAudioBackend>();
    }
}

void AudioEngine::deviceLost() {
    State& s = state();
    if (s.backend && dynamic_cast<SdlMixerAudioBackend*>(s.backend.get()) != nullptr &&
        !s.waitingForDevice) {
        s.waitingForDevice = true;
        log("audio: the sound device went away, playing silently until one appears");
    }
}

bool AudioEngine::isWaitingForDevice() {
    return state().waitingForDevice;
}

void AudioEngine::useNullBackend() {
    if (dynamic_cast<NullAudioBackend*>(state().backend.get()) == nullptr) {
        setBackend(std::make_unique<NullAudioBackend>());
    }
    state().waitingForDevice = false;  // silence asked for: no device is wanted
}

AudioBackend* AudioEngine::getBackend() {
    return state().backend.get();
}

void AudioEngine::end() {
    State& s = state();
    s.sounds.clear();
    s.backend.reset();
    s.suspended = false;  // the window that asked for it is gone too
    s.waitingForDevice = false;
    stopTicking();
}

bool AudioEngine::preload(const std::string& filePath) {
    const std::string fullPath = resolve(filePath);
    if (fullPath.empty()) {
        log("audio: cannot find %s", filePath.c_str());
        return false;
    }
    lazyInit();
    return state().backend->preload(fullPath);
}

std::size_t AudioEngine::getPendingPreloads() {
    State& s = state();
    return s.backend ? s.backend->getPendingPreloads() : 0;
}

void AudioEngine::finishPreloads() {
    State& s = state();
    if (s.backend) {
        s.backend->finishPreloads();
    }
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    const std::string fullPath = resolve(filePath);
    if (fullPath.empty()) {
        log("audio: cannot find %s", filePath.c_str());
        return INVALID_AUDIO_ID;
    }
    lazyInit();
    State& s = state();
    const int id = s.nextId;
    if (!s.backend->play(id, fullPath, loop, volume)) {
        return INVALID_AUDIO_ID;
    }
    // Ids are never reused within a process, so a late stop or pause of an old id cannot
    // reach a newer sound. Wrapping after 2^31 plays is out of reach for a game session.
    s.nextId = s.nextId == INT32_MAX ? 0 : s.nextId + 1;
    s.sounds.emplace(id, Sound{filePath, nullptr});
    if (s.suspended) {
        s.backend->pause(id);
    }
    startTicking();
    return id;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    auto it = state().sounds.find(audioId);
    if (it != state().sounds.end()) {
        it->second.callback = std::move(callback);
    }
}

void AudioEngine::pause(int audioId) {
    State& s = state();
    auto it = s.sounds.find(audioId);
    if (it != s.sounds.end()) {
        it->second.paused = true;
        if (!s.suspended) {  // a suspended sound stands still already
            s.backend->pause(audioId);
        }
    }
}

void AudioEngine::resume(int audioId) {
    State& s = state();
    auto it = s.sounds.find(audioId);
    if (it != s.sounds.end()) {
        it->second.paused = false;
        if (!s.suspended) {  // it goes on when the suspension ends
            s.backend->resume(audioId);
        }
    }
}

void AudioEngine::setSuspended(bool suspended) {
    State& s = state();
    if (s.suspended == suspended) {
        return;
    }
    s.suspended = suspended;
    if (!s.backend) {
        return;
    }
    for (const auto& [id, sound] : s.sounds) {
        if (sound.paused) {
            continue;
        }
        if (suspended) {
            s.backend->pause(id);
        } else {
            s.backend->resume(id);
        }
    }
}

bool AudioEngine::isSuspended() {
    return state().suspended;
}

void AudioEngine::stop(int audioId) {
    State& s = state();
    if (s.sounds.erase(audioId) != 0) {
        s.backend->stop(audioId);
    }
}

void AudioEngine::stopAll() {
    State& s = state();
    s.sounds.clear();
    if (s.backend) {
        s.backend->stopAll();
    }
}

void AudioEngine::uncacheAll() {
    State& s = state();
    s.sounds.clear();
    if (s.backend) {
        s.backend->uncacheAll();
    }
}

bool AudioEngine::isPlaying(int audioId) {
    return state().sounds.count(audioId) != 0;
}

int AudioEngine::getPlayingAudioCount() {
    return static_cast<int>(state().sounds.size());
}

void AudioEngine::update(float dt) {
    State& s = state();
    if (!s.backend) {
        return;
    }
    std::vector<int> ended;
    s.backend->update(dt, ended);
    for (int id : ended) {
        auto it = s.sounds.find(id);
        if (it == s.sounds.end()) {
            continue;  // stopped after it ended but before this tick: no report
        }
        // Taken out before the call: the callback may play, stop or uncache freely.
        Sound sound = std::move(it->second);
        s.sounds.erase(it);
        if (sound.callback) {
            sound.callback(id, sound.filePath);
        }
    }
}

}  // namespace engine
