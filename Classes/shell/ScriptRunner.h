#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events/EventKeyboard.h"
#include "engine/math/Vec2.h"

namespace engine {
class Application;
}

class MainScene;

/// The automation commands, on the game clock: advance frames, wait for the animations to
/// settle, touch, press keys, post events, print state dumps. `miravel --script` runs whole
/// scripts through it and the test harness calls the commands one by one, so both drive the
/// game the same way.
///
/// A script is one command a line; blank lines and everything after '#' are ignored. The
/// whole script is read and checked before the first command runs, so a mistake late in it
/// costs no game time. Errors read "line N: …"; a failed script exits with status 2.
class ScriptRunner {
public:
    static constexpr int EXIT_SCRIPT_ERROR = 2;
    /// The longest `settle` may take, in game seconds.
    static constexpr float SETTLE_LIMIT = 60.0f;
    /// The longest single `wait`, in game seconds (a typo must not hang a run for hours).
    static constexpr float WAIT_LIMIT = 3600.0f;
    /// The touch id scripted touches use.
    static constexpr int TOUCH_ID = 0;

    /// One command of a script, already checked.
    struct Command {
        enum class Kind { WAIT, SETTLE, SWIPE, TAP, DRAG, KEY, EVENT, DUMP, QUIT };
        int line = 0;
        Kind kind = Kind::DUMP;
        std::vector<float> numbers;
        std::string name;  // event name
        engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;
    };

    /// The outcome of a script: status 0, or EXIT_SCRIPT_ERROR with the message.
    struct Result {
        int status = 0;
        std::string error;
    };

    /// Drives `app` (launched already) with fixed frames; dumps go to `out`.
    ScriptRunner(engine::Application& app, std::ostream& out);

    /// Reads and checks a whole script; on the first bad line `error` says "line N: …" and
    /// the result is empty.
    static std::vector<Command> parse(std::istream& script, std::string& error);
    /// Parses, then runs the commands in order until the end or `quit`.
    Result run(std::istream& script);
    /// Runs checked commands; stops at the first failing one.
    Result run(const std::vector<Command>& commands);

    // The commands.
    void step(std::uint64_t frames);
    /// Whole frames of 1/60 s covering `seconds` (a partial frame counts as one).
    void wait(float seconds);
    /// Steps until the game is up, the main and the modal queue are idle and the tutorial's
    /// screens have done fading; false when that did not happen within `maxSeconds` of game
    /// time.
    bool settle(float maxSeconds = SETTLE_LIMIT);
    /// From the grid node's centre (the visible centre until there is a board), (dx, dy)
    /// design units long.
    void swipe(float dx, float dy);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2);
    /// Pressed on one frame, released on the next.
    void key(engine::EventKeyboard::KeyCode code);
    void event(const std::string& name, void* userData = nullptr);
    /// The state dump, once the saves asked for so far are on disk (or failed).
    nlohmann::ordered_json dump() const;

    /// True once the game is up (the main scene runs, its fade is over) and the main and the
    /// modal queue play nothing.
    bool isIdle() const;
    /// The game's main scene, also while it fades in; null before it is built.
    MainScene* getMainScene() const;
    /// Where swipes begin, in design units.
    engine::Vec2 getSwipeStart() const;
    /// True when there is no view any more or its window was closed: frames stop there.
    bool isClosed() const;

private:
    /// One fixed frame, once the start-up's threads have finished what they have.
    void frame();
    void touchDown(const engine::Vec2& at);
    void touchMove(const engine::Vec2& to);
    void touchUp(const engine::Vec2& at);

    engine::Application& app_;
    std::ostream& out_;
};
