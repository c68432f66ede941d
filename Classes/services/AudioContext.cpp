#include "services/AudioContext.h"

#include <algorithm>
#include <new>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

AudioContext* AudioContext::create(const std::vector<std::string>& names) {
    return engine::Create::object<AudioContext>(&AudioContext::initWithNames, names);
}

AudioContext::~AudioContext() {
    // Callbacks of sounds still playing would reach a dead context; clear them.
    for (int id : audioIds_) {
        engine::AudioEngine::setFinishCallback(id, nullptr);
    }
}

std::string AudioContext::getFilePath(const std::string& name) {
    return "sound/" + name + ".ogg";
}

bool AudioContext::initWithNames(const std::vector<std::string>& names) {
    if (!engine::Node::init()) {
        return false;
    }
    for (const std::string& name : names) {
        engine::AudioEngine::preload(getFilePath(name));
    }
    return true;
}

void AudioContext::play(const std::string& name) {
    const int id = engine::AudioEngine::play2d(getFilePath(name), false, 1.0f);
    // An invalid id (missing or unplayable file) never finishes, so it would stay in the
    // list for good and grow it by one for every failed request.
    if (id == engine::AudioEngine::INVALID_AUDIO_ID) {
        return;
    }
    audioIds_.push_back(id);
    engine::AudioEngine::setFinishCallback(
        id, [this](int finished, const std::string&) { onFinished(finished); });
}

void AudioContext::onFinished(int id) {
    auto it = std::find(audioIds_.begin(), audioIds_.end(), id);
    if (it != audioIds_.end()) {
        audioIds_.erase(it);
    }
}

void AudioContext::dropStopped() {
    // A stopped sound (the sound switch stops them all) never reports its end; forget it here
    // so the list cannot fill up with ids that will never finish.
    std::erase_if(audioIds_, [](int id) { return !engine::AudioEngine::isPlaying(id); });
}

void AudioContext::pause() {
    engine::Node::pause();
    dropStopped();
    for (int id : audioIds_) {
        engine::AudioEngine::pause(id);
    }
}

void AudioContext::resume() {
    engine::Node::resume();
    dropStopped();
    for (int id : audioIds_) {
        engine::AudioEngine::resume(id);
    }
}

void AudioContext::onExit() {
    engine::Node::onExit();
    engine::AudioEngine::uncacheAll();
}
