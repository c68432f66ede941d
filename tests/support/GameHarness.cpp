/*
 * Boots the game in process, then forwards stepping and input to a ScriptRunner and looks up game
 * objects for tests. The runner exists only from the launch attempt in boot() until shutDown(),
 * and the stepping, input and dump calls use it unchecked, so they need a boot first. The look-ups
 * for the scene and what hangs below it walk from the main scene to its root or action director
 * instead, and give null where a link is missing. booted_ tells shutDown() whether there is
 * anything to undo.
 */
#include "support/GameHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "action/ActionDirector.h"
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "model/ModelClock.h"
#include "shell/AppDelegate.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"
#include "shell/ScriptRunner.h"
#include "support/FakePlatformBackend.h"

namespace {

/// Enough for the splash frame and the whole 0.5 s fade, with room to spare.
constexpr int BOOT_FRAME_LIMIT = 240;

/// Dumps from harness-driven scripts go nowhere: tests read `dump()` instead.
std::ostream& discard() {
    // A stream without a buffer is in a failed state from the start, so whatever is written to it
    // is dropped. It is static because callers keep only a reference.
    static std::ostream sink(nullptr);
    return sink;
}

std::string makeTemporaryDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "miravel-harness-XXXXXX").string();
    // mkdtemp replaces the six X characters inside pattern itself, so the same string then holds
    // the real name. On failure the empty result makes boot() return false.
    if (mkdtemp(pattern.data()) == nullptr) {
        return "";
    }
    return pattern + "/";
}

}  // namespace

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {}

GameHarness::~GameHarness() {
    shutDown();
}

bool GameHarness::boot() {
    // A repeated boot first undoes the one before; on a harness that was never booted this does
    // nothing.
    shutDown();
    if (options_.dataDirectory.empty()) {
        dataDirectory_ = makeTemporaryDirectory();
        ownsDataDirectory_ = true;
    } else {
        dataDirectory_ = options_.dataDirectory;
        // The stored path ends in one separator whichever way it was given: "out/run" becomes
        // "out/run/", and "out/run/" stays as it is.
        if (dataDirectory_.back() != '/') {
            dataDirectory_ += '/';
        }
        std::error_code error;
        std::filesystem::create_directories(dataDirectory_, error);
    }
    if (dataDirectory_.empty()) {
        return false;
    }

    // From a blank engine, whatever ran in this process before.
    engine::EngineContext::getInstance().reset();
    // The settings from here on must follow the reset, which would wipe them, and come before
    // launch(), because the start-up already reads and saves files.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets");
    files->setWritablePath(dataDirectory_);
    files->setFaultsForTesting(options_.fileFaults);
    if (options_.seed) {
        engine::Random::seed(*options_.seed);
    }
    if (options_.day) {
        ModelClock::setDay(*options_.day);  // the reset above put the system clock back
    }
    if (options_.backend) {
        PlatformDirector::setBackend(options_.backend);
    } else {
        // Only this branch fills fake_, so getFakeBackend() stays null with a backend from the
        // options, and deviceId has no effect on that backend.
        fake_ = std::make_shared<FakePlatformBackend>();
        fake_->deviceId = options_.deviceId;
        PlatformDirector::setBackend(fake_);
    }

    AppDelegate::ViewSettings view;
    view.headless = true;
    view.width = static_cast<int>(std::lround(options_.frameSize.width));
    view.height = static_cast<int>(std::lround(options_.frameSize.height));
    app_ = std::make_unique<AppDelegate>(view);
    app_->setFramePacing(false);
    // The runner is built on the application object, so app_ has to exist first; shutDown()
    // releases the two in the opposite order.
    runner_ = std::make_unique<ScriptRunner>(*app_, discard());
    booted_ = true;  // from here on shut-down has something to undo
    if (!app_->launch() || getDirector()->getOpenGLView() == nullptr) {
        return false;
    }
    // At 1/60 s a frame, the limit of 240 gives the start-up 4 s of game time. The main scene can
    // already be found while the fade still runs, so it must also be the director's running scene.
    // When the loop runs out, booted_ is still true and the destructor cleans up.
    for (int frame = 0; frame < BOOT_FRAME_LIMIT; ++frame) {
        MainScene* scene = runner_->getMainScene();
        if (scene != nullptr && getDirector()->getRunningScene() == scene) {
            return true;  // the fade is over: the main scene runs on its own
        }
        app_->stepFrame();
    }
    return false;
}

void GameHarness::shutDown() {
    if (!booted_) {
        return;
    }
    booted_ = false;
    runner_.reset();
    // The scene goes (and with it the platform bridge, on the director's reset event), then
    // the rest of the engine and the platform side: the next boot starts from a blank engine.
    engine::EngineContext::getInstance().reset();
    app_.reset();
    fake_.reset();
    if (ownsDataDirectory_) {
        std::error_code error;
        std::filesystem::remove_all(dataDirectory_, error);
        ownsDataDirectory_ = false;
    }
}

void GameHarness::step(int frames) {
    // Zero and negative counts are ignored. Without this test, -1 would turn into the largest
    // 64-bit value in the cast and the stepping would go on practically forever.
    if (frames > 0) {
        runner_->step(static_cast<std::uint64_t>(frames));
    }
}

void GameHarness::stepSeconds(float seconds) {
    runner_->wait(seconds);
}

bool GameHarness::settle(float maxSeconds) {
    return runner_->settle(maxSeconds);
}

void GameHarness::swipe(float dx, float dy) {
    runner_->swipe(dx, dy);
}

void GameHarness::tap(float x, float y) {
    runner_->tap(x, y);
}

void GameHarness::drag(float x1, float y1, float x2, float y2) {
    runner_->drag(x1, y1, x2, y2);
}

void GameHarness::key(engine::EventKeyboard::KeyCode code) {
    runner_->key(code);
}

void GameHarness::post(const std::string& eventName, void* userData) {
    runner_->event(eventName, userData);
}

void GameHarness::flushSaves() {
    // Without a main scene there is no action director to ask, so the wait goes straight to the
    // file writer.
    if (ActionDirector* actions = getActionDirector()) {
        actions->flushSaves();
    } else {
        engine::AsyncFileWriter::getInstance().flush();
    }
}

nlohmann::json GameHarness::dump() const {
    // The runner's dump is turned into text and parsed again, which gives tests a plain
    // nlohmann::json value of their own.
    return nlohmann::json::parse(runner_->dump().dump());
}

engine::Director* GameHarness::getDirector() const {
    return engine::Director::getInstance();
}

MainScene* GameHarness::getMainScene() const {
    // The runner is null before the first boot and after shut-down. This check is what lets the
    // getters built on this one return null then.
    return runner_ ? runner_->getMainScene() : nullptr;
}

RootNode* GameHarness::getRootNode() const {
    MainScene* scene = getMainScene();
    return scene != nullptr ? scene->getRootNode() : nullptr;
}

GameState* GameHarness::getGameState() const {
    RootNode* root = getRootNode();
    return root != nullptr ? root->getGameState() : nullptr;
}

GameStateNode* GameHarness::getGameStateNode() const {
    RootNode* root = getRootNode();
    return root != nullptr ? root->getGameStateNode() : nullptr;
}

ModalStack* GameHarness::getModalStack() const {
    RootNode* root = getRootNode();
    return root != nullptr ? root->getModalStack() : nullptr;
}

ActionDirector* GameHarness::getActionDirector() const {
    MainScene* scene = getMainScene();
    return scene != nullptr ? scene->getActionDirector() : nullptr;
}

std::uint64_t GameHarness::getFrame() const {
    return getDirector()->getTotalFrames();
}
