#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AppDelegate;
class GameStateNode;
class ScriptRunner;

namespace bench {

/// SDL's offscreen video driver on Mesa's software rasteriser and the dummy sound driver,
/// unless the environment names others already: the machine the GL tests run on.
void useOffscreenDrivers();

/// The calling thread's CPU time in seconds. Waits (for the GPU's worker threads, for the
/// swap) cost it nothing, so it is the main thread's own share of a frame.
double threadCpuSeconds();

/// A game to start from, written as the save file the game then loads.
struct SavedBoard {
    /// Top row first: '.' a free cell, '0' … '9', 'a', 'b' a gem of that type.
    std::vector<std::string> rows;
    int level = 2;
};

/// Sixteen gems, every type but the level's goal, one pair of equals so the board is no dead
/// end: the busiest board that stands still.
SavedBoard fullBoard();

/// The device id the benchmarks' saves are scrambled with.
inline constexpr const char* DEVICE_ID = "bench-device";

/// A fresh data directory holding `board` as its save (for `DEVICE_ID`); ends with '/'.
/// Empty when it could not be written.
std::string writeSaveDirectory(const SavedBoard& board);

/// The real game in an offscreen window of this process, booted from a save and stepped on
/// the fixed 1/60 s clock; every frame is drawn and presented as in a window run.
class WindowGame {
public:
    WindowGame();
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    /// Launches the game on `board` in a `width` × `height` window: the splash is the first
    /// scene, no frame has run yet. False (with a line on stderr) when that failed.
    bool launch(const SavedBoard& board, int width = 450, int height = 800);
    /// Launches, then plays until the board stands still and a few seconds more.
    bool boot(const SavedBoard& board, int width = 450, int height = 800);
    /// The window's own loop on measured time, paced as a window run is, until `drawn`
    /// (called after each frame is drawn, with its number) returns false or the loop ends.
    void runWindowLoop(const std::function<bool(std::uint64_t frame)>& drawn);
    /// One fixed frame, drawn, presented and waited for (the GPU has finished it); returns
    /// the main thread's CPU seconds it took.
    double frame();
    /// The script commands (swipes, taps, waits) bound to this game.
    ScriptRunner& script() const { return *runner_; }
    /// Frames until the game's queues are idle; false when they were not in `maxSeconds`.
    bool settle(float maxSeconds = 60.0f);
    GameStateNode* screen() const;
    /// The game's main and modal queues have nothing to run.
    bool isIdle() const;
    /// Ends the game and returns the engine to blank.
    void shutDown();

private:
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<ScriptRunner> runner_;
    std::string dataDirectory_;
};

}  // namespace bench
