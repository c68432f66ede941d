// The save file is the one input the game reads back from the player's own device: a copied,
// damaged or hand-made "data.dat" must start the game (from the save or as a new game) without
// crashing, play its opening animation to the end, and leave a save that parses again.
//
// The input is the message before scrambling, so the fuzzer works on the wire format itself;
// the target scrambles it with the device id as a save of this device would be. Each input
// boots the real game headless from a blank engine, as the game harness does, and returns the
// engine to blank again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzScratchDir.h"
#include "MessageProto/message.pb.h"
#include "action/ActionDirector.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "shell/AppDelegate.h"
#include "shell/InertPlatformBackend.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"

namespace {

constexpr const char* DEVICE_ID = "fuzz-device-5f3a";
// The splash frame and the 0.5 s fade, with room to spare.
constexpr int BOOT_FRAME_LIMIT = 240;
// The opening animation of the fullest board and a reopened panel fit well within 20 s.
constexpr int SETTLE_FRAME_LIMIT = 1200;

std::string scramble(const std::string& bytes) {
    const std::string key = DEVICE_ID;
    std::string out = bytes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    }
    return out;
}

MainScene* runningMainScene() {
    return dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene());
}

bool queuesIdle(ActionDirector* director) {
    return director->canRunActions(director->getMainQueue()) &&
           director->canRunActions(director->getModalQueue());
}

void checkBoard(const Grid* grid) {
    if (grid->getCrystals().size() + grid->getFreePositions().size() !=
        static_cast<std::size_t>(Grid::SIZE * Grid::SIZE)) {
        __builtin_trap();  // every cell is either taken or free, never both or neither
    }
    for (const auto& [key, crystal] : grid->getCrystals()) {
        if (!crystal || !Grid::isPositionInBound(Grid::convertToPosition(key))) {
            __builtin_trap();
        }
    }
}

/// A blank engine set up as the game harness sets it up: the built assets, the scratch folder
/// as the data directory, this device's platform side, a fixed seed.
void prepareEngine() {
    engine::EngineContext::getInstance().reset();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(MIRAVEL_ASSET_DIR);
    files->setWritablePath(FuzzScratchDir::path());
    PlatformDirector::setBackend(std::make_shared<InertPlatformBackend>(DEVICE_ID));
    engine::Random::seed(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string message(reinterpret_cast<const char*>(data), size);
    const std::string savePath = FuzzScratchDir::write("data.dat", scramble(message));

    prepareEngine();
    AppDelegate::ViewSettings view;
    view.headless = true;
    view.width = 450;
    view.height = 800;
    auto app = std::make_unique<AppDelegate>(view);
    app->setFramePacing(false);
    if (!app->launch()) {
        __builtin_trap();  // the assets are missing: build them (target miravel_assets)
    }
    int frame = 0;
    for (; frame < BOOT_FRAME_LIMIT && !runningMainScene(); ++frame) {
        app->stepFrame();
    }
    MainScene* scene = runningMainScene();
    if (!scene) {
        __builtin_trap();
    }
    ActionDirector* director = scene->getActionDirector();
    for (frame = 0; frame < SETTLE_FRAME_LIMIT && !queuesIdle(director); ++frame) {
        app->stepFrame();
    }
    if (!queuesIdle(director)) {
        __builtin_trap();  // an animation that never ends locks the board for good
    }
    checkBoard(scene->getRootNode()->getGameState()->getGrid());

    // The start-up saved whatever it loaded (or the new game): that file must read back.
    GameStateMessage saved;
    director->flushSaves();
    const std::string written = engine::FileUtils::getInstance()->getDataFromFile(savePath);
    if (!saved.ParseFromString(director->xorCrypt(written))) {
        __builtin_trap();
    }
    engine::EngineContext::getInstance().reset();
    app.reset();
    return 0;
}
