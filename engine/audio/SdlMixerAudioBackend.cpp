#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int FREE = -1;
constexpr int HALTED = -2;
// Short effects overlap a lot (a merge plays with every move of a swipe); start with room
// for plenty and grow when that is not enough.
constexpr int INITIAL_CHANNELS = 32;

// Filled by SDL_mixer's channel-finished hook, which may run on the audio thread; emptied
// by the main thread. Process-wide because the hook is a plain function pointer.
std::mutex finishedMutex;
std::vector<int> finishedChannels;

void onChannelFinished(int channel) {
    std::lock_guard<std::mutex> lock(finishedMutex);
    finishedChannels.push_back(channel);
}

/// Whether the file's first Ogg page holds a Vorbis identification header: the capture
/// pattern, then (after the page's segment table) packet type 1 and "vorbis".
bool beginsAsOggVorbis(const std::string& fullPath) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    unsigned char head[27 + 255 + 7];
    const std::size_t got = std::fread(head, 1, sizeof(head), file);
    std::fclose(file);
    if (got < 27 || std::memcmp(head, "OggS", 4) != 0) {
        return false;
    }
    const std::size_t packet = 27 + static_cast<std::size_t>(head[26]);
    return got >= packet + 7 && head[packet] == 1 &&
           std::memcmp(head + packet + 1, "vorbis", 6) == 0;
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio subsystem (%s)", SDL_GetError());
        return nullptr;
    }
    backend->audioSubsystemStarted_ = true;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log("audio: no Ogg Vorbis decoder (%s)", Mix_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open an audio device (%s)", Mix_GetError());
        Mix_Quit();
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(finishedMutex);
        finishedChannels.clear();
    }
    Mix_ChannelFinished(&onChannelFinished);
    Uint16 format = 0;
    if (Mix_QuerySpec(&backend->deviceFrequency_, &format, &backend->deviceChannels_) == 0) {
        backend->deviceFrequency_ = 0;  // unknown: every file loads the mixer's way
    }
    backend->deviceFormat_ = format;
    const int channels = Mix_AllocateChannels(INITIAL_CHANNELS);
    backend->channelIds_.assign(static_cast<std::size_t>(channels), FREE);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!channelIds_.empty()) {
        // The hook goes first: halting below must not queue reports for a dead backend.
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_) {
            Mix_FreeChunk(chunk);
        }
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        std::lock_guard<std::mutex> lock(finishedMutex);
        finishedChannels.clear();
    }
    if (audioSubsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& fullPath) {
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) {
        return it->second;
    }
    if (decoding_.count(fullPath) != 0) {
        finishDecoding();  // asked for before its decode came in: this frame waits for it
        it = chunks_.find(fullPath);
        if (it != chunks_.end()) {
            return it->second;
        }
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (chunk == nullptr) {
        log("audio: cannot decode %s (%s)", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(fullPath, chunk);
    return chunk;
}

SdlMixerAudioBackend::Decoded SdlMixerAudioBackend::decode(const std::string& fullPath) const {
    Decoded result;
    result.path = fullPath;
    OggVorbis_File vf;
    if (ov_fopen(fullPath.c_str(), &vf) != 0) {
        return result;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    // One logical stream of one format: anything fancier loads the mixer's way.
    if (info == nullptr || ov_streams(&vf) != 1 || info->channels < 1) {
        ov_clear(&vf);
        return result;
    }
    const int channels = info->channels;
    const int rate = static_cast<int>(info->rate);
    std::vector<std::uint8_t> pcm;
    char buffer[16384];
    int section = 0;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    while (true) {
        const long got = ov_read(&vf, buffer, sizeof(buffer), bigEndian, 2, 1, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            ov_clear(&vf);
            return result;  // damaged: the mixer's own load reports it
        }
        pcm.insert(pcm.end(), buffer, buffer + got);
    }
    ov_clear(&vf);

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceFrequency_) < 0) {
        return result;
    }
    cvt.len = static_cast<int>(pcm.size());
    pcm.resize(pcm.size() * static_cast<std::size_t>(cvt.len_mult));
    cvt.buf = pcm.data();
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        return result;
    }
    pcm.resize(static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len));
    // The buffer grew while reading and had room for the converter's worst case: the sound is
    // kept for the whole game, so it keeps only its own samples.
    pcm.shrink_to_fit();
    result.samples = std::move(pcm);
    result.ok = !result.samples.empty();
    return result;
}

bool SdlMixerAudioBackend::preload(const std::string& fullPath) {
    if (chunks_.count(fullPath) != 0 || decoding_.count(fullPath) != 0) {
        return true;
    }
    // Only what begins as an Ogg Vorbis stream goes to the decoding thread, which reads the
    // rest of its headers there (their codebooks take a while to unpack); anything else is
    // loaded the mixer's way now, and a file whose decode fails there when it is played.
    const bool vorbis = deviceFrequency_ > 0 && beginsAsOggVorbis(fullPath);
    if (!vorbis) {
        return chunkFor(fullPath) != nullptr;
    }
    decoding_.insert(fullPath);
    decoder_.post([this, fullPath] {
        Decoded decoded = decode(fullPath);
        std::lock_guard<std::mutex> lock(decodedMutex_);
        decoded_.push_back(std::move(decoded));
    });
    return true;
}

std::size_t SdlMixerAudioBackend::getPendingPreloads() {
    collectDecoded();
    return decoding_.size();
}

void SdlMixerAudioBackend::collectDecoded() {
    std::vector<Decoded> decoded;
    {
        std::lock_guard<std::mutex> lock(decodedMutex_);
        decoded.swap(decoded_);
    }
    for (Decoded& sound : decoded) {
        if (decoding_.erase(sound.path) == 0 || !sound.ok || chunks_.count(sound.path) != 0) {
            continue;  // uncached meanwhile, or it failed: a play loads it the mixer's way
        }
        std::vector<std::uint8_t>& samples = samples_[sound.path];
        samples = std::move(sound.samples);
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
        if (chunk == nullptr) {
            samples_.erase(sound.path);
            continue;
        }
        chunks_.emplace(sound.path, chunk);
    }
}

void SdlMixerAudioBackend::finishDecoding() {
    decoder_.waitIdle();
    collectDecoded();
}

void SdlMixerAudioBackend::drainFinishedChannels() {
    std::vector<int> channels;
    {
        std::lock_guard<std::mutex> lock(finishedMutex);
        channels.swap(finishedChannels);
    }
    for (int channel : channels) {
        if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) {
            continue;
        }
        const int id = std::exchange(channelIds_[static_cast<std::size_t>(channel)], FREE);
        if (id >= 0) {
            channelOfId_.erase(id);
            endedIds_.push_back(id);
        }
    }
}

int SdlMixerAudioBackend::findFreeChannel() {
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t channel = 0; channel < channelIds_.size(); ++channel) {
            if (channelIds_[channel] == FREE) {
                return static_cast<int>(channel);
            }
        }
        // Channels whose reports are still queued become free once collected.
        drainFinishedChannels();
    }
    const int before = static_cast<int>(channelIds_.size());
    const int after = Mix_AllocateChannels(before * 2);
    if (after <= before) {
        return -1;
    }
    channelIds_.resize(static_cast<std::size_t>(after), FREE);
    return before;
}

bool SdlMixerAudioBackend::play(int id, const std::string& fullPath, bool loop, float volume) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (chunk == nullptr) {
        return false;
    }
    const int channel = findFreeChannel();
    if (channel < 0) {
        log("audio: no free mixer channel for %s", fullPath.c_str());
        return false;
    }
    const float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    Mix_Volume(channel, static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("audio: cannot play %s (%s)", fullPath.c_str(), Mix_GetError());
        return false;
    }
    channelIds_[static_cast<std::size_t>(channel)] = id;
    channelOfId_[id] = channel;
    return true;
}

void SdlMixerAudioBackend::pause(int id) {
    auto it = channelOfId_.find(id);
    if (it != channelOfId_.end()) {
        Mix_Pause(it->second);
    }
}

void SdlMixerAudioBackend::resume(int id) {
    auto it = channelOfId_.find(id);
    if (it != channelOfId_.end()) {
        Mix_Resume(it->second);
    }
}

void SdlMixerAudioBackend::stop(int id) {
    auto it = channelOfId_.find(id);
    if (it == channelOfId_.end()) {
        return;
    }
    const int channel = it->second;
    channelOfId_.erase(it);
    // Marked before halting: the halt queues the channel's report, which must free the
    // channel without counting as a sound that ended on its own.
    channelIds_[static_cast<std::size_t>(channel)] = HALTED;
    Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::stopAll() {
    for (const auto& [id, channel] : channelOfId_) {
        channelIds_[static_cast<std::size_t>(channel)] = HALTED;
    }
    channelOfId_.clear();
    Mix_HaltChannel(-1);
    // Sounds that ended before the halt but were not collected yet are stopped too.
    drainFinishedChannels();
    endedIds_.clear();
}

void SdlMixerAudioBackend::uncacheAll() {
    stopAll();
    // Decodes under way land first, so none of them fills the emptied cache later.
    finishDecoding();
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    chunks_.clear();
    samples_.clear();
}

void SdlMixerAudioBackend::update(float, std::vector<int>& finished) {
    drainFinishedChannels();
    finished.insert(finished.end(), endedIds_.begin(), endedIds_.end());
    endedIds_.clear();
}

}  // namespace engine
