#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/events/EventKeyboard.h"
#include "engine/math/Size.h"

class ActionDirector;
class AppDelegate;
class FakePlatformBackend;
class GameState;
class GameStateNode;
class MainScene;
class ModalStack;
class PlatformBackend;
class RootNode;
class ScriptRunner;

namespace engine {
class Director;
}

/// How a harness boots the game.
struct HarnessOptions {
    /// The day a harness plays on unless told otherwise: 2024-01-01 (UTC).
    static constexpr int DEFAULT_DAY = 19723;

    /// Seeds the engine's generator, so every random pick (model and engine) is reproducible.
    /// Empty: the game's default fresh device draws.
    std::optional<std::uint32_t> seed = 1;
    /// The calendar day the game reads (days since 1970-01-01 UTC), at its first moment: the
    /// daily bonus compares it with the saved day. Empty: the system clock, so the run depends
    /// on the date it happens on.
    std::optional<int> day = DEFAULT_DAY;
    /// The headless view's frame in pixels; its width picks the asset bucket.
    engine::Size frameSize{450.0f, 800.0f};
    /// The writable directory (the save file lives there). Empty: a fresh temporary
    /// directory, removed again at shut-down. A given directory is kept.
    std::string dataDirectory;
    /// The device id the backend answers (it scrambles the save file).
    std::string deviceId = "harness-device";
    /// The platform side. Null: a `FakePlatformBackend` answering `deviceId`.
    std::shared_ptr<PlatformBackend> backend;
    /// Failures the file utilities meet from the very start (the start-up's own read and
    /// save among them); the engine reset of shut-down clears them.
    std::vector<engine::FileUtils::Fault> fileFaults;
};

/// The real game, booted in process on a headless view and driven on the game clock.
///
/// `boot()` runs the true start-up (application object, splash scene, main scene with its
/// root, director and strategies) and steps frames until the main scene's entry transition
/// has finished. Input goes through the view as a player's would (touches in design units,
/// keys) or straight to the dispatcher (`post`). The script commands of `miravel --script`
/// are the same code (`ScriptRunner`), so a test and a script see the same game.
///
/// One harness at a time: boot and shut-down return the engine, the platform bridge and its
/// platform side to blank (the engine context's reset), so the next harness boots fresh.
class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();  // shuts down

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Boots the game; false when the launch failed or the main scene never came up.
    bool boot();
    /// Returns the engine and the game's process-wide objects to blank; safe to repeat.
    void shutDown();
    bool isBooted() const { return booted_; }

    /// Advances whole frames of 1/60 s.
    void step(int frames = 1);
    /// Advances at least `seconds` of game time, in whole frames.
    void stepSeconds(float seconds);
    /// Steps until the main and modal queues are idle; false when they were not within
    /// `maxSeconds` of game time.
    bool settle(float maxSeconds = 60.0f);

    /// A swipe from the grid node's centre, (dx, dy) design units long; began, moved and
    /// ended on consecutive frames.
    void swipe(float dx, float dy);
    /// A tap at a design point of the visible area (origin bottom left).
    void tap(float x, float y);
    /// A touch from one design point to another (began, moved, ended on consecutive frames).
    void drag(float x1, float y1, float x2, float y2);
    /// Presses and releases a key (the back key is `KEY_BACK`).
    void key(engine::EventKeyboard::KeyCode code);
    /// Posts a custom event at once, with an optional payload (such as an `EventData<T>`).
    void post(const std::string& eventName, void* userData = nullptr);

    /// Waits until the saves asked for so far are on disk (they are written on a thread of
    /// their own) and the save notice shows what became of them. Any look at the data
    /// directory comes after this.
    void flushSaves();

    /// The state dump of a script's `dump` command (it flushes the saves first).
    nlohmann::json dump() const;

    engine::Director* getDirector() const;
    MainScene* getMainScene() const;
    RootNode* getRootNode() const;
    GameState* getGameState() const;
    GameStateNode* getGameStateNode() const;
    ModalStack* getModalStack() const;
    ActionDirector* getActionDirector() const;
    /// The running application object (null before `boot`).
    AppDelegate* getApplication() const { return app_.get(); }
    /// The shared script commands, bound to this game.
    ScriptRunner& getScriptRunner() const { return *runner_; }
    /// The fake platform side, or null when the options brought their own backend.
    FakePlatformBackend* getFakeBackend() const { return fake_.get(); }
    /// The writable directory, ending with '/'.
    const std::string& getDataDirectory() const { return dataDirectory_; }
    /// Frames the director has run so far.
    std::uint64_t getFrame() const;

private:
    HarnessOptions options_;
    std::string dataDirectory_;
    bool ownsDataDirectory_ = false;
    bool booted_ = false;
    std::shared_ptr<FakePlatformBackend> fake_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<ScriptRunner> runner_;
};
