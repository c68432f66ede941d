#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioBackend;

/// Plays one-shot sounds by file name and tells the game, on the main thread, when they end.
///
/// A static facade over one `AudioBackend`: the SDL_mixer device, or the null backend when
/// there is no device (headless runs, tests, a machine without sound). The first call that
/// needs a backend opens the device; when that fails the null backend takes over, with one
/// log line, and the game plays on in silence with the same callbacks. A device that goes
/// away while playing (headphones pulled out) leaves the game playing silently too; either
/// way the engine waits for a device, and the window's report that one appeared
/// (`deviceAdded`) opens it.
///
/// Finish callbacks run inside a director tick (a per-frame scheduler callback this class
/// registers), never on the audio thread. `stop` and `stopAll` end sounds without calling
/// their finish callbacks, as other engines do: a stop is the caller's own decision and
/// needs no report. A director purge stops every sound and forgets every callback, since
/// the objects they would call are being torn down.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int audioId, const std::string& filePath)>;

    /// Makes sure a backend exists (see above); false only if none could be made at all.
    static bool lazyInit();
    /// Replaces the backend: sounds of the old one stop, their callbacks are dropped.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    /// Switches to the null backend unless it is in use already; no device is waited for.
    static void useNullBackend();
    /// The backend in use, or null before the first use.
    static AudioBackend* getBackend();
    /// A sound device appeared: when the engine is waiting for one, it opens the default
    /// device (sounds of the silent stretch stop; nothing awaits them but their callbacks,
    /// which are dropped as on any change of backend). Otherwise nothing happens.
    static void deviceAdded();
    /// The device in use went away. SDL keeps feeding it in silence, so sounds play on and
    /// end on time; the engine now waits for a device to appear.
    static void deviceLost();
    /// True while sounds go nowhere for want of a device (none at start, or lost), and a
    /// device appearing would be taken up. False with a chosen null backend (headless).
    static bool isWaitingForDevice();

    /// Stops everything, ends a suspension and closes the backend (the device); the next use
    /// opens one again.
    static void end();

    /// Decodes the file ahead of its first play; false when it is missing or unreadable. The
    /// sound device's backend decodes on a thread of its own, so this never holds up a frame.
    static bool preload(const std::string& filePath);
    /// Preloads not decoded yet (0 without a backend): start-up waits for none to be left.
    static std::size_t getPendingPreloads();
    /// Waits until every preload is decoded (tests; a caller that cannot go on without).
    static void finishPreloads();
    /// Starts the file once (or looping, which never finishes); returns its id, or
    /// INVALID_AUDIO_ID when the file is missing or cannot be played.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
    /// Replaces the sound's finish callback; ignored for ids that are not playing.
    static void setFinishCallback(int audioId, FinishCallback callback);
    /// A paused sound keeps its place and its callback; its time stands still.
    static void pause(int audioId);
    static void resume(int audioId);
    /// While suspended (the window minimised or behind another one) every sound stands still
    /// where it is, as if paused, and sounds started meanwhile start still. When the
    /// suspension ends they go on, except those paused one by one: those stay paused until
    /// resumed, so a suspension never undoes the game's own pauses.
    static void setSuspended(bool suspended);
    static bool isSuspended();
    static void stop(int audioId);
    static void stopAll();
    /// Stops every sound and empties the backend's cache of decoded files.
    static void uncacheAll();

    /// True from `play2d` until the sound's finish is delivered or it is stopped.
    static bool isPlaying(int audioId);
    static int getPlayingAudioCount();

    /// One tick: collects the sounds that ended and calls their callbacks in the order they
    /// ended. The director's scheduler calls this every frame once anything has played.
    static void update(float dt);
};

}  // namespace engine
