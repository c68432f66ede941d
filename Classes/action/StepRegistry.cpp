#include "action/StepRegistry.h"

#include <cstddef>

#include "action/ActionStep.h"
#include "nodes/InitFameNodeStrategy.h"
#include "nodes/InitGridNodeStrategy.h"
#include "nodes/InitProgressNodeStrategy.h"
#include "persistence/LoadDeadEndStrategy.h"
#include "persistence/LoadFameStrategy.h"
#include "persistence/LoadGameServiceStrategy.h"
#include "persistence/LoadGameStateStrategy.h"
#include "persistence/LoadGridStrategy.h"
#include "persistence/LoadPowerStrategy.h"
#include "persistence/LoadProgressStrategy.h"
#include "persistence/LoadStatisticStrategy.h"
#include "persistence/SaveDeadEndStrategy.h"
#include "persistence/SaveFameStrategy.h"
#include "persistence/SaveGameServiceStrategy.h"
#include "persistence/SaveGameStateStrategy.h"
#include "persistence/SaveGridStrategy.h"
#include "persistence/SavePowerStrategy.h"
#include "persistence/SaveProgressStrategy.h"
#include "persistence/SaveStatisticStrategy.h"
#include "rules/DefaultMoveGridStrategy.h"
#include "rules/RandomAddCrystallStrategy.h"
#include "rules/RandomInitGridStrategy.h"
#include "rules/TutorialAddCrystallStrategy.h"
#include "rules/TutorialInitGridStrategy.h"
#include "rules/TutorialMoveGridStrategy.h"
#include "services/SwitchAudioStrategy.h"

// The wiring table: one row per action step, in step order; within a row, the chain in call
// order. `then` gives a strategy a handler of its own, `thenTogether` puts several in one
// handler. Either way a strategy answering false ends the whole step.
//
// Rows whose strategies belong to screens and rules not built yet say so; their steps have
// no handler and answer false when called.
void StepRegistry::registerAll(ActionDirector* director, RootNode* root) {
    using None = std::nullptr_t;
    using Swipe = engine::Vec2;

    //  0 INIT_NODES: InitGridNodeStrategy, InitFameNodeStrategy, InitProgressNodeStrategy,
    //    InitDeadEndNodeStrategy, InitMenuNodeStrategy, InitStatisticNodeStrategy,
    //    InitInfoNodeStrategy, InitCheatNodeStrategy, InitUpgradeNodeStrategy,
    //    InitGameServiceStrategy, InitTutorialNodeStrategy (all but the first three not built
    //    yet).
    StepChain<None>(director, ActionStep::INIT_NODES)
        .then(InitGridNodeStrategy::create(root))
        .then(InitFameNodeStrategy::create(root))
        .then(InitProgressNodeStrategy::create(root));
    //  1 CHECK_DAILY_BONUS: CheckDailyBonusStrategy — not built yet.
    //  2 INIT_GRID: [TutorialInitGridStrategy, RandomInitGridStrategy], InitFameStrategy
    //    (InitFameStrategy comes with the fame strip).
    StepChain<None>(director, ActionStep::INIT_GRID)
        .thenTogether(
            {TutorialInitGridStrategy::create(root), RandomInitGridStrategy::create(root)});
    //  3 SAVE_STATE: one handler per sub-model.
    StepChain<GameStateMessage>(director, ActionStep::SAVE_STATE)
        .then(SaveGameStateStrategy::create(root))
        .then(SaveGridStrategy::create(root))
        .then(SaveFameStrategy::create(root))
        .then(SaveDeadEndStrategy::create(root))
        .then(SavePowerStrategy::create(root))
        .then(SaveProgressStrategy::create(root))
        .then(SaveStatisticStrategy::create(root))
        .then(SaveGameServiceStrategy::create(root));
    //  4 LOAD_STATE: one handler per sub-model.
    StepChain<GameStateMessage>(director, ActionStep::LOAD_STATE)
        .then(LoadGameStateStrategy::create(root))
        .then(LoadGridStrategy::create(root))
        .then(LoadFameStrategy::create(root))
        .then(LoadPowerStrategy::create(root))
        .then(LoadProgressStrategy::create(root))
        .then(LoadStatisticStrategy::create(root))
        .then(LoadGameServiceStrategy::create(root))
        .then(LoadDeadEndStrategy::create(root));
    //  5 MOVE_GRID: [CheckTutorialStateStrategy, TutorialMoveGridStrategy,
    //    DefaultMoveGridStrategy] (CheckTutorialStateStrategy comes with the tutorial's
    //    screens; until then every swipe the tutorial asks for is let through).
    StepChain<Swipe>(director, ActionStep::MOVE_GRID)
        .thenTogether(
            {TutorialMoveGridStrategy::create(root), DefaultMoveGridStrategy::create(root)});
    //  6 UPDATE_FAME: UpdateFameStrategy — not built yet.
    //  7 COLLECT: CollectStatisticStrategy, CollectBonusGroupProgressStrategy, the five
    //    Check…AchievementStrategy of single moves — not built yet.
    //  8 CHECK_WIN: CheckWinStrategy — not built yet.
    //  9 CLEAR_GRID: ClearGridStrategy, ClearFameStrategy — not built yet.
    // 10 CHECK_LEVEL: the seven level achievements, CheckLeaderboardScoreStrategy — not built.
    // 11 CHECK_COMPLIMENT: CheckComplimentStrategy — not built yet.
    // 12 ADD_CRYSTAL: [TutorialAddCrystallStrategy, RandomAddCrystallStrategy].
    StepChain<None>(director, ActionStep::ADD_CRYSTAL)
        .thenTogether(
            {TutorialAddCrystallStrategy::create(root), RandomAddCrystallStrategy::create(root)});
    // 13 CHECK_DEAD_END: CheckDeadEndStrategy — not built yet.
    // 14–17 REMOVE_BEST, REMOVE_RANDOM, REMOVE_CHOICE, SELECT_CRYSTAL — not built yet.
    // 21–23 INIT_INVITE, COMPLETE_INVITE, FAIL_INVITE — not built yet.
    // 24–27 HANDLE_BACK, OPEN_MODAL, CLOSE_MODAL, UPDATE_MODAL — not built yet.
    // 28–33 MOVE_FAME, HANDLE_MIRAVEL, HANDLE_CHEAT, CHEAT_EVENT, HANDLE_UPGRADE,
    //    UPGRADE_EVENT — not built yet.
    // 35–39 the game-service steps — not built yet.
    // 40 TUTORIAL_SCREEN: CompleteTutorialStrategy, SwitchTutorialScreenStrategy — not built.
    // 41 SWITCH_AUDIO: SwitchAudioStrategy.
    StepChain<None>(director, ActionStep::SWITCH_AUDIO).then(SwitchAudioStrategy::create(root));
}
