/*
 * Tests the board's best gem against the progress and, on a win, builds the celebration and moves
 * the game on. Animations are queued by step and node through one null-tolerant helper, while the
 * model's changes (completed flag, power, current level) are made during the call, with or without
 * a builder. The level's type is read once near the start and serves the texts, the track mark and
 * the report until the level advances at the end. A turn that has not won returns before any of
 * this.
 */
#include "rules/CheckWinStrategy.h"

#include <algorithm>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "model/Crystal.h"
#include "model/CrystalName.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/Level.h"
#include "model/Power.h"
#include "model/Progress.h"
#include "nodes/CongratulationNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/LevelNode.h"
#include "nodes/ProgressNode.h"
#include "rules/MiravelHelper.h"
#include "rules/PowerHelper.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticHelper.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

namespace {

// Multiplied by the winning type plus one, so type 0 still earns 20 points and type 4 earns 100.
constexpr int UPGRADE_POINTS_PER_TYPE = 20;

}  // namespace

CheckWinStrategy* CheckWinStrategy::create(RootNode* root) {
    return engine::Create::object<CheckWinStrategy>(root);
}

bool CheckWinStrategy::init(RootNode* root) {
    if (!SimpleActionStrategy::init(root)) {
        return false;
    }
    for (int type = Progress::FIRST_LEVEL; type <= Progress::LAST_LEVEL; ++type) {
        levelNames_[type] = CrystalName::getName(type);
    }
    winSounds_ = {AudioEffect::WIN_APPEAR_1, AudioEffect::WIN_APPEAR_2, AudioEffect::WIN_APPEAR_3,
                  AudioEffect::WIN_APPEAR_4};
    return true;
}

// A level without a stored name gives just "!", not an error.
std::string CheckWinStrategy::getCongratulation(int levelType) const {
    const auto found = levelNames_.find(levelType);
    return (found == levelNames_.end() ? std::string() : found->second) + "!";
}

const std::string& CheckWinStrategy::getWinSound(int type) const {
    // Integer division groups the types by three: 2 to 4 give index 0, 5 to 7 give 1, 8 to 10 give
    // 2. The clamp keeps lower types on the first sound and holds everything from 11 up on the
    // last.
    const int index = std::clamp((type - 2) / 3, 0, static_cast<int>(winSounds_.size()) - 1);
    return winSounds_[static_cast<std::size_t>(index)];
}

bool CheckWinStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    GameState* state = getGameState();
    Progress* progress = state->getProgress();
    Crystal* best = state->getGrid()->getBestCrystal();
    if (!best || !progress->condition(best->getType())) {
        return false;
    }
    const int t = best->getType();
    Level* level = progress->getCurrentLevel();
    const int levelType = level->getType();
    GameStateNode* screen = getGameStateNode();
    GridNode* board = screen->getGridNode();
    CongratulationNode* congratulation = screen->getCongratulationNode();
    LevelNode* levelNode = screen->getProgressNode()->getLevelNode(levelType);
    // Drops the action when the builder, the node or the action is null, so the calls below may
    // pass a missing congratulation node straight in. The arguments are still evaluated first, so
    // the actions are created even without a builder.
    const auto add = [builder](int step, engine::Node* node, engine::FiniteTimeAction* action) {
        if (builder && node && action) {
            builder->addAction(step, node, action);
        }
    };

    // The copy of the winning gem appears over it (the cell taken to the board screen's
    // coordinates, where the copy lives) and rises above the board's middle.
    const engine::Vec2 cell = state->getGrid()->getPosition(best);
    const engine::Vec2 over =
        screen->convertToNodeSpace(board->convertToWorldSpace(board->convertToNodePosition(cell)));
    add(AnimationStep::WIN_CRYSTAL_APPEAR, screen, screen->initWinCrystalAppearAction(t, over));
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Measured from the visible origin: with origin (0, 0) and a visible width of 640 the copy
    // rises to (320, 300).
    const engine::Vec2 risen{origin.x + director->getVisibleSize().width * 0.5f,
                             origin.y + RISE_HEIGHT};
    add(AnimationStep::WIN_CRYSTAL_RISE, screen,
        screen->initWinCrystalMoveAndScaleAction(FLIGHT_TIME, risen, RISE_SCALE));

    add(AnimationStep::CONGRATULATION_APPEAR, congratulation,
        congratulation ? congratulation->initAppearAction(levelType, getCongratulation(levelType))
                       : nullptr);
    add(AnimationStep::CONGRATULATION_APPEAR, screen, PlayAudioAction::create(getWinSound(t)));

    // Tested before the flag is set inside, so a later win of the same level skips the whole
    // detour to the track.
    if (!level->isCompleted()) {
        // The first win of this level: the view swaps to the track, the copy flies to the
        // level's mark, which then shows the gem, and the view swaps back.
        level->setCompleted(true);
        MiravelHelper::initSwitchToProgressActions(screen, builder, AnimationStep::SHOW_PROGRESS);
        if (levelNode) {
            // The mark's place once the track has slid in: it then stands at the visible
            // origin, like the board in the game view.
            add(AnimationStep::LEVEL_COMPLETE, screen,
                screen->initWinCrystalMoveAndScaleAction(FLIGHT_TIME,
                                                         origin + levelNode->getPosition(), 1.0f));
        }
        add(AnimationStep::LEVEL_COMPLETE, screen,
            PlayAudioAction::create(AudioEffect::CRYSTAL_COMPLETE));
        add(AnimationStep::LEVEL_COMPLETE, screen, screen->initWinCrystalShakeAction());
        if (levelNode) {
            add(AnimationStep::LEVEL_COMPLETE, screen, LevelNode::initAppearAction(levelNode));
        }
        // The first PROGRESS_HOLD is the animation step, the second this class's duration of one
        // second.
        add(AnimationStep::PROGRESS_HOLD, screen, engine::DelayTime::create(PROGRESS_HOLD));
        MiravelHelper::initSwitchToGameActions(screen, builder, AnimationStep::SHOW_GAME);
    }

    // Type 2 passes 9, the same figure that the power reward below starts from.
    add(AnimationStep::FIREWORK, screen, screen->initFireworkAction(3 * t + 3));
    add(AnimationStep::FIREWORK, screen, engine::DelayTime::create(FIREWORK_HOLD));
    add(AnimationStep::CONGRATULATION_DISAPPEAR, congratulation,
        congratulation ? congratulation->initDisappearAction() : nullptr);
    // Outside the first-win branch, so the copy goes away on a repeated win too. On a first win it
    // shares step and node with the flight and the shake, and must be added after them to play
    // after them.
    add(AnimationStep::LEVEL_COMPLETE, screen, screen->initWinCrystalDisappearAction());

    Power* power = state->getPower();
    // Type 4 starts from 15 before any boost. The boosted result is kept so that the model and the
    // animation use the same amount.
    const int reward = power->getBoostedAmount(3 * t + 3);
    power->addAmount(reward);  // saturates at the top of the int range
    add(AnimationStep::WIN_POWER, screen, engine::DelayTime::create(POWER_DELAY));
    add(AnimationStep::WIN_POWER, screen,
        PowerHelper::initUpdateAmountAction(getRoot(), holder, reward));
    if (holder) {
        // Added to, not set, because DefaultMoveGridStrategy puts its 20 points for the swipe
        // under the same key: a win with type 4 then makes 120.
        holder->incIntData(DataKey::UPGRADE_PROGRESS, UPGRADE_POINTS_PER_TYPE * (t + 1));
    }

    // Reported before the level moves on, so the report carries the level just completed.
    AnalyticHelper::logGameStateEvent(state, AnalyticCategory::LEVEL,
                                      AnalyticHelper::levelTypeToEvent(levelType));
    progress->setCurrentLevel(levelType + 1);
    return true;
}
