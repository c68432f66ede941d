/*
 * Turns script text into checked commands, then plays them by feeding touches and keys to the
 * view, posting events and stepping the application one fixed frame at a time. Parsing is finished
 * before anything runs, and the running code relies on it for argument counts and ranges. Frames
 * go through `frame()`, which first lets the splash's worker threads finish. The runner keeps no
 * game state: scene and view are looked up through the director each time, because either can
 * appear, change or vanish between two frames.
 */
#include "shell/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "action/ActionDirector.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "shell/MainScene.h"
#include "shell/RootNode.h"
#include "shell/SplashScene.h"
#include "shell/StateDump.h"
#include "tutorial/TutorialNode.h"

namespace {

using Kind = ScriptRunner::Command::Kind;
using Key = engine::EventKeyboard::KeyCode;

/// Frames of game time per second of a script.
constexpr float FRAMES_PER_SECOND = 1.0f / engine::Application::FIXED_FRAME_TIME;

const std::map<std::string, Key>& keyNames() {
    static const std::map<std::string, Key> names{{"back", Key::KEY_BACK},
                                                  {"left", Key::KEY_LEFT_ARROW},
                                                  {"right", Key::KEY_RIGHT_ARROW},
                                                  {"up", Key::KEY_UP_ARROW},
                                                  {"down", Key::KEY_DOWN_ARROW}};
    return names;
}

/// A finite decimal number and nothing else; false otherwise.
bool parseNumber(const std::string& text, float& value) {
    if (text.empty()) {
        return false;
    }
    // `strtof` sets `errno` on a range error but never clears it, so an old value would make a
    // good number look bad.
    errno = 0;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // The end pointer must reach the end of the word, which rejects "5s" and "abc". "1e50"
    // overflows a float and gives ERANGE; "inf" and "nan" parse without error and are stopped by
    // the finite check.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// Without a '#', `find` returns npos and the whole line is kept. The cut may fall inside a word:
// "wait 2#slow" gives "wait" and "2".
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line.substr(0, line.find('#')));
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

/// A word of the script as an error message shows it: bounded, so that a runaway line (or a
/// binary file passed by mistake) gives a readable message.
std::string quoted(const std::string& word) {
    constexpr std::size_t MAX_SHOWN = 40;
    std::string shown = word.size() > MAX_SHOWN ? word.substr(0, MAX_SHOWN) + "..." : word;
    // Control bytes become '?', so the message stays on one line. The cast matters where `char` is
    // signed: bytes from 0x80 up, as in UTF-8 text, would be negative and count as control
    // characters.
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return "'" + shown + "'";
}

std::string lineError(int line, const std::string& message) {
    return "line " + std::to_string(line) + ": " + message;
}

std::string plural(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

/// Checks one command's words; fills `command` or returns the message (without the line).
std::string parseCommand(const std::vector<std::string>& words, ScriptRunner::Command& command) {
    // Needs at least one word; `parse` skips empty lines before it calls this.
    const std::string& name = words.front();
    const std::size_t given = words.size() - 1;
    // Returns an empty string when the count fits. "swipe 5" gives "swipe takes 2 arguments (DX
    // DY), got 1"; "settle now" gives "settle takes 0 arguments, got 1", without the brackets.
    auto expectCount = [&](std::size_t count, const char* what) -> std::string {
        if (given == count) {
            return {};
        }
        return name + " takes " + plural(count, "argument") + (count > 0 ? " (" : "") + what +
               (count > 0 ? ")" : "") + ", got " + std::to_string(given);
    };
    // Appends every argument in order, so after a passed count check `numbers` holds exactly as
    // many values as the command takes.
    auto readNumbers = [&]() -> std::string {
        for (std::size_t i = 1; i < words.size(); ++i) {
            float value = 0.0f;
            if (!parseNumber(words[i], value)) {
                return name + ": " + quoted(words[i]) + " is not a number";
            }
            command.numbers.push_back(value);
        }
        return {};
    };

    std::string error;
    if (name == "wait") {
        command.kind = Kind::WAIT;
        // The order of the tests matters: `numbers[0]` exists only once the count and the number
        // itself were accepted. Both bounds are allowed, so 0 and 3600 pass and 3601 is an error.
        if ((error = expectCount(1, "seconds")).empty() && (error = readNumbers()).empty() &&
            (command.numbers[0] < 0.0f || command.numbers[0] > ScriptRunner::WAIT_LIMIT)) {
            error = "wait takes 0 to " +
                    std::to_string(static_cast<int>(ScriptRunner::WAIT_LIMIT)) + " seconds, got " +
                    words[1];
        }
    } else if (name == "settle") {
        command.kind = Kind::SETTLE;
        error = expectCount(0, "");
    } else if (name == "swipe") {
        command.kind = Kind::SWIPE;
        if ((error = expectCount(2, "DX DY")).empty()) {
            error = readNumbers();
        }
    } else if (name == "touch") {
        // The argument count picks the kind: "touch 100 200" is a tap, "touch 100 200 300 200" a
        // drag.
        if (given == 2 || given == 4) {
            command.kind = given == 2 ? Kind::TAP : Kind::DRAG;
            error = readNumbers();
        } else {
            error =
                "touch takes 2 arguments (X Y) or 4 (X1 Y1 X2 Y2), got " + std::to_string(given);
        }
    } else if (name == "key") {
        command.kind = Kind::KEY;
        if ((error = expectCount(1, "back, left, right, up or down")).empty()) {
            const auto found = keyNames().find(words[1]);
            if (found == keyNames().end()) {
                error = "key: unknown key " + quoted(words[1]) + " (back, left, right, up or down)";
            } else {
                command.key = found->second;
            }
        }
    } else if (name == "event") {
        // Any single word is accepted, as there is no list of known events to check it against; a
        // misspelt name still parses.
        command.kind = Kind::EVENT;
        if ((error = expectCount(1, "NAME")).empty()) {
            command.name = words[1];
        }
    } else if (name == "dump") {
        command.kind = Kind::DUMP;
        error = expectCount(0, "");
    } else if (name == "quit") {
        command.kind = Kind::QUIT;
        error = expectCount(0, "");
    } else {
        error = "unknown command " + quoted(name);
    }
    return error;
}

}  // namespace

// Both are kept as references, so the application and the stream must outlive the runner.
ScriptRunner::ScriptRunner(engine::Application& app, std::ostream& out) : app_(app), out_(out) {}

// A script with only blank lines and comments also gives an empty list, so callers must look at
// `error`, not at the list, to tell whether it failed.
std::vector<ScriptRunner::Command> ScriptRunner::parse(std::istream& script, std::string& error) {
    std::vector<Command> commands;
    error.clear();
    std::string text;
    int line = 0;
    while (std::getline(script, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();  // a script saved with Windows line ends
        }
        const std::vector<std::string> words = splitWords(text);
        if (words.empty()) {
            continue;
        }
        Command command;
        command.line = line;
        const std::string message = parseCommand(words, command);
        if (!message.empty()) {
            error = lineError(line, message);
            return {};
        }
        commands.push_back(std::move(command));
    }
    if (script.bad()) {
        error = lineError(line + 1, "the script cannot be read");
        return {};
    }
    return commands;
}

ScriptRunner::Result ScriptRunner::run(std::istream& script) {
    std::string error;
    const std::vector<Command> commands = parse(script, error);
    if (!error.empty()) {
        return {EXIT_SCRIPT_ERROR, error};
    }
    return run(commands);
}

// Reads `numbers` by index without checks, so commands put together by hand need the counts
// `parse` guarantees: one for WAIT, two for SWIPE and TAP, four for DRAG.
ScriptRunner::Result ScriptRunner::run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        if (isClosed()) {
            break;  // the window was closed (or the game ended): nothing left to drive
        }
        const std::vector<float>& n = command.numbers;
        switch (command.kind) {
            case Kind::WAIT:
                wait(n[0]);
                break;
            case Kind::SETTLE:
                // Also true when the window closed while settling; the check at the top of the
                // loop then ends the run with status 0.
                if (!settle()) {
                    return {
                        EXIT_SCRIPT_ERROR,
                        lineError(command.line, "settle: the game was still busy after " +
                                                    std::to_string(static_cast<int>(SETTLE_LIMIT)) +
                                                    " s of game time")};
                }
                break;
            case Kind::SWIPE:
                swipe(n[0], n[1]);
                break;
            case Kind::TAP:
                tap(n[0], n[1]);
                break;
            case Kind::DRAG:
                drag(n[0], n[1], n[2], n[3]);
                break;
            case Kind::KEY:
                key(command.key);
                break;
            case Kind::EVENT:
                // Takes no frame: the next command runs at the same point of game time.
                event(command.name);
                break;
            case Kind::DUMP:
                // The outer `dump` is the JSON library's and, without an indent, writes a single
                // line, so each state takes one line of output. The flush lets a program reading
                // the output see it at once.
                out_ << dump().dump() << '\n';
                out_.flush();
                break;
            case Kind::QUIT:
                // Status 0, with the remaining commands skipped. The window is left as it is.
                return {};
        }
    }
    return {};
}

void ScriptRunner::frame() {
    // The splash prepares the game on threads of its own; a scripted run waits for them
    // before each of its frames, so it takes the same frames on any machine.
    engine::Director* director = engine::Director::getInstance();
    // Both scenes are looked at because the splash may still be waiting to become the running one.
    // A null scene fails the cast, and a splash may have no loader.
    for (engine::Scene* scene : {director->getNextScene(), director->getRunningScene()}) {
        if (auto* splash = dynamic_cast<SplashScene*>(scene)) {
            if (StartUpLoader* loader = splash->getLoader()) {
                loader->waitForWorkers();
            }
        }
    }
    app_.stepFrame();
}

void ScriptRunner::step(std::uint64_t frames) {
    // Checked before each frame, so a window closed midway cuts the rest short.
    for (std::uint64_t i = 0; i < frames && !isClosed(); ++i) {
        frame();
    }
}

bool ScriptRunner::isClosed() const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view == nullptr || view->windowShouldClose();
}

void ScriptRunner::wait(float seconds) {
    // Written as a negation so that NaN returns here too, instead of reaching the cast to an
    // integer below.
    if (!(seconds > 0.0f)) {
        return;
    }
    // The small allowance keeps "wait 0.5" at 30 frames despite float rounding.
    const double frames = std::ceil(static_cast<double>(seconds) * FRAMES_PER_SECOND - 1e-3);
    step(static_cast<std::uint64_t>(frames));
}

bool ScriptRunner::settle(float maxSeconds) {
    const auto limit = static_cast<std::uint64_t>(std::lround(maxSeconds * FRAMES_PER_SECOND));
    // Idleness is tested before the limit: a game already at rest costs no frame, and one that
    // comes to rest on the last allowed frame still succeeds. The default of 60 s allows 3600
    // frames.
    for (std::uint64_t frames = 0; !isIdle(); ++frames) {
        if (frames >= limit) {
            return false;
        }
        if (isClosed()) {
            return true;  // nothing will move any more; the script ends with the window
        }
        frame();
    }
    return true;
}

void ScriptRunner::swipe(float dx, float dy) {
    const engine::Vec2 start = getSwipeStart();
    drag(start.x, start.y, start.x + dx, start.y + dy);
}

// Two frames: press and release fall on different ones, so the game runs a frame with the finger
// down.
void ScriptRunner::tap(float x, float y) {
    touchDown({x, y});
    frame();
    touchUp({x, y});
    frame();
}

// Three frames, with one move that jumps straight to the end point; nothing is sent for the
// positions between.
void ScriptRunner::drag(float x1, float y1, float x2, float y2) {
    touchDown({x1, y1});
    frame();
    touchMove({x2, y2});
    frame();
    touchUp({x2, y2});
    frame();
}

void ScriptRunner::key(engine::EventKeyboard::KeyCode code) {
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        view->handleKey(code, true);
    }
    frame();
    // The view may be gone after the frame (the game ended).
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        view->handleKey(code, false);
    }
    frame();
}

// Events posted by a script carry null user data; only a direct caller can pass some. The data
// must match what the event's listeners expect.
void ScriptRunner::event(const std::string& name, void* userData) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
}

// Works before the main scene exists as well: the dump is then made from a null scene.
nlohmann::ordered_json ScriptRunner::dump() const {
    MainScene* scene = getMainScene();
    // The saves written so far are on disk first, and the notice says what became of them:
    // the same script dumps the same state however fast the disk is.
    if (ActionDirector* actions = scene != nullptr ? scene->getActionDirector() : nullptr) {
        actions->flushSaves();
    }
    return StateDump::make(scene, *engine::Director::getInstance());
}

bool ScriptRunner::isIdle() const {
    // During the fade the running scene is the transition, while `getMainScene()` returns the
    // scene inside it. The two differ, so the game does not count as idle yet.
    MainScene* scene = getMainScene();
    // Until the main scene runs on its own (built and faded in) the game is still starting.
    if (scene == nullptr || engine::Director::getInstance()->getRunningScene() != scene) {
        return false;
    }
    const ActionDirector* actions = scene->getActionDirector();
    // Both queues have to be free, since a panel can still move while the board is at rest. A
    // missing action director counts as busy.
    if (actions == nullptr || !actions->canRunActions(actions->getMainQueue()) ||
        !actions->canRunActions(actions->getModalQueue())) {
        return false;
    }
    // The tutorial's screens fade on a queue of their own, after the board's animation has
    // handed them over: settled means the screen shown is the one in the dump.
    const RootNode* root = scene->getRootNode();
    const GameStateNode* board = root != nullptr ? root->getGameStateNode() : nullptr;
    const TutorialNode* tutorial = board != nullptr ? board->getTutorialNode() : nullptr;
    // Unlike the action director, a missing tutorial node is no obstacle: there is nothing to wait
    // for.
    return tutorial == nullptr || !tutorial->hasRunningActions();
}

// Looks at the running scene first, unwrapping a transition to the scene it leads to, and then at
// a transition still waiting as the next scene. While the splash runs with nothing queued behind
// it the answer is null.
MainScene* ScriptRunner::getMainScene() const {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
        scene = transition->getInScene();
    }
    if (auto* main = dynamic_cast<MainScene*>(scene)) {
        return main;
    }
    // Built during this frame's tick, waiting to be swapped in on the next one.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(director->getNextScene())) {
        return dynamic_cast<MainScene*>(transition->getInScene());
    }
    return nullptr;
}

engine::Vec2 ScriptRunner::getSwipeStart() const {
    const MainScene* scene = getMainScene();
    const RootNode* root = scene != nullptr ? scene->getRootNode() : nullptr;
    const GameStateNode* board = root != nullptr ? root->getGameStateNode() : nullptr;
    if (const GridNode* grid = board != nullptr ? board->getGridNode() : nullptr) {
        // The centre is taken in the grid's own space and then converted, so it follows wherever
        // the board stands. A grid of 600 by 600 gives the local point (300, 300).
        const engine::Size size = grid->getContentSize();
        return grid->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The origin has to be added because the visible area need not start at zero: origin (0, 40)
    // and size 640 by 1000 give (320, 540).
    return {origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f};
}

// Script positions are in design units but the view's handlers take pixels, hence the conversion.
// Press, move and release share `TOUCH_ID`, which makes them one touch. Without a view nothing is
// sent.
void ScriptRunner::touchDown(const engine::Vec2& at) {
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        const engine::Vec2 pixel = view->convertDesignToPixel(at);
        view->handleTouchBegan(TOUCH_ID, pixel.x, pixel.y);
    }
}

void ScriptRunner::touchMove(const engine::Vec2& to) {
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        const engine::Vec2 pixel = view->convertDesignToPixel(to);
        view->handleTouchMoved(TOUCH_ID, pixel.x, pixel.y);
    }
}

void ScriptRunner::touchUp(const engine::Vec2& at) {
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        const engine::Vec2 pixel = view->convertDesignToPixel(at);
        view->handleTouchEnded(TOUCH_ID, pixel.x, pixel.y);
    }
}
