// The load path of the save file at depth: the director's load (unscrambling, parsing, the
// check that the bytes are a save of this game) and the load step's strategies, on a game
// state made fresh for every input and the real board screen, without the application, the
// scenes or a frame. Fast enough for millions of inputs; `SaveFileFuzz` boots the whole game
// for every input instead (and covers the panels a load may open, which this one leaves out).
//
// The input is the message before scrambling, so the fuzzer works on the wire format itself.
// What is loaded must be a game the rules can stand on, and its save a fixed point: the game
// saved, loaded afresh and saved again gives the same bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzScratchDir.h"
#include "MessageProto/message.pb.h"
#include "TextureKey.h"
#include "action/ActionDirector.h"
#include "action/ActionStep.h"
#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/StepRegistry.h"
#include "effects/CrystalTexture.h"
#include "effects/MainTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/ResolutionPolicy.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "persistence/StateRecordGuard.h"
#include "shell/InertPlatformBackend.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"

namespace {

constexpr const char* DEVICE_ID = "fuzz-device-9d21";

std::string scramble(const std::string& bytes) {
    const std::string key = DEVICE_ID;
    std::string out = bytes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    }
    return out;
}

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

/// A game state and board screen with the director's save and load steps wired as the game
/// wires them, made once and made fresh again before every load (see `reset`).
struct Game {
    Game() {
        root = RootNode::create();
        director = ActionDirector::create(root);
        require(root && director);
        StepRegistry::registerSaveAndLoad(director, root);
    }

    /// The game state as a new process has it: every model made anew by the state's own
    /// creation step, the flags back, no gem left on the board. The widgets keep the look the
    /// last load gave them; each load sets what it shows.
    void reset() {
        GameState* state = root->getGameState();
        require(state->init());
        state->setTutorialState(GameState::TUTORIAL_NEW);
        state->setBoardState(GameState::BOARD_PLAY);
        state->setAudioEnabled(true);
        state->clearSelectTargets();
        state->clearDisabledTargets();
        state->setTargetsLimit(0);
        state->setTargetsModal(0);
        root->getGameStateNode()->getGridNode()->getCrystalLayer()->removeAllChildren();
    }

    /// The director's load of the file's bytes, with the start-up's animation steps.
    ActionDirector::Loaded load(const std::string& fileBytes) {
        auto* builder = AnimationBuilder::create();
        int position = 0;
        for (int step : {AnimationStep::START_DELAY, AnimationStep::BOARD_APPEAR,
                         AnimationStep::DAILY_BONUS_APPEAR, AnimationStep::DAILY_BONUS_HOLD,
                         AnimationStep::POWER_UPDATE, AnimationStep::DAILY_BONUS_DISAPPEAR,
                         AnimationStep::BONUS_PROGRESS, AnimationStep::RESTORE_SCREEN}) {
            builder->addStep(step, position++);
        }
        const ActionDirector::Loaded loaded =
            director->loadState(fileBytes, builder, DataHolder::create());
        builder->build();  // the resumed game's animation must build, whatever was loaded
        return loaded;
    }

    /// The save step's message of the game as it stands.
    std::string save() {
        GameStateMessage message;
        director->callActionHandlers<GameStateMessage>(nullptr, ActionStep::SAVE_STATE, &message,
                                                       DataHolder::create());
        return message.SerializeAsString();
    }

    engine::RefPtr<RootNode> root;
    engine::RefPtr<ActionDirector> director;
};

/// What no load may leave behind, whatever the file held.
void checkGame(const GameState& state) {
    const Grid& grid = *state.getGrid();
    require(grid.getCrystals().size() + grid.getFreePositions().size() ==
            static_cast<std::size_t>(Grid::SIZE * Grid::SIZE));
    for (const auto& [key, crystal] : grid.getCrystals()) {
        const engine::Vec2 cell = Grid::convertToPosition(key);
        require(crystal && Grid::isPositionInBound(cell));
        require(StateRecordGuard::isCrystalType(crystal->getType()));
    }
    const int maxFame = state.getFame()->getMaxValue();
    require(maxFame == StateRecordGuard::guardFameMaxValue(maxFame));
    const int fame = state.getFame()->getCurrentValue();
    require(fame == StateRecordGuard::guardFameCurrentValue(fame, maxFame));
    const int level = state.getProgress()->getCurrentLevelType();
    require(level == StateRecordGuard::guardCurrentLevel(level));
    const int power = state.getPower()->getAmount();
    require(power == StateRecordGuard::guardPowerAmount(power));
    const int tutorial = state.getTutorialState();
    require(tutorial == StateRecordGuard::guardTutorialState(tutorial));
    for (const auto& [key, value] : state.getStatistic()->getGameDataMap()) {
        require(StateRecordGuard::isStatisticKey(key) && value >= 0);
    }
}

Game& game() {
    static Game* made = new Game();
    return *made;
}

void runOne(const std::string& message) {
    Game& one = game();
    one.reset();
    if (one.load(scramble(message)) != ActionDirector::Loaded::GAME) {
        return;  // the start-up deals a new game instead
    }
    checkGame(*one.root->getGameState());
    const std::string saved = one.save();
    GameStateMessage again;
    require(again.ParseFromString(saved) && StateRecordGuard::isSaveOfThisGame(again));

    one.reset();
    require(one.load(scramble(saved)) == ActionDirector::Loaded::GAME);
    require(one.save() == saved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(MIRAVEL_ASSET_DIR);
    files->setSearchPaths({MIRAVEL_ASSET_DIR});
    files->addSearchPath("mdpi");
    files->setWritablePath(FuzzScratchDir::path());
    engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
    engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
    engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLViewHeadless::create("fuzz", 450.0f, 800.0f));
    director->getOpenGLView()->setDesignResolutionSize(450.0f, 800.0f,
                                                       engine::ResolutionPolicy::FIXED_WIDTH);
    director->setContentScaleFactor(1.0f);
    TexturePacker::MainTexture::addSpriteFramesToCache();
    TexturePacker::CrystalTexture::addSpriteFramesToCache();
    PlatformDirector::setBackend(std::make_shared<InertPlatformBackend>(DEVICE_ID));
    // The load shuffles the order the gems come up in from the engine's generator; nothing the
    // checks look at depends on that order.
    engine::Random::seed(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runOne(std::string(reinterpret_cast<const char*>(data), size));
    // What the input's load made goes with it (the animation, the gems taken off the board).
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
