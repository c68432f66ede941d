/*
 * Builds the call chains of the game's action steps and hands them to the director. Every strategy
 * is created with the same root and wrapped in a handler, which is registered under a step id and
 * an order number; each StepChain counts its orders up from 0 within its own statement.
 * registerAll writes the whole table and calls registerSaveAndLoad for the two persistence rows,
 * which can also be registered alone. A row's template argument is the type of subject its
 * strategies take, so a strategy for another subject type does not compile there. The director is
 * dereferenced at every registration and must not be null.
 */
#include "action/StepRegistry.h"

#include <cstddef>

#include "action/ActionStep.h"
#include "modals/CloseModalStrategy.h"
#include "modals/DefaultHandleBackStrategy.h"
#include "modals/GameHandleBackStrategy.h"
#include "modals/InitCheatNodeStrategy.h"
#include "modals/InitDeadEndNodeStrategy.h"
#include "modals/InitGameServiceStrategy.h"
#include "modals/InitInfoNodeStrategy.h"
#include "modals/InitMenuNodeStrategy.h"
#include "modals/InitStatisticNodeStrategy.h"
#include "modals/InitUpgradeNodeStrategy.h"
#include "modals/MenuHandleBackStrategy.h"
#include "modals/OpenModalStrategy.h"
#include "modals/SelectHandleBackStrategy.h"
#include "modals/UpdateCheatNodeStrategy.h"
#include "modals/UpdateDeadEndStrategy.h"
#include "modals/UpdateGameServiceStrategy.h"
#include "modals/UpdateMenuNodeStrategy.h"
#include "modals/UpdateStatisticNodeStrategy.h"
#include "modals/UpdateUpgradeNodeStrategy.h"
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
#include "rules/CheatEventStrategy.h"
#include "rules/CheckAwesomeAchievementStrategy.h"
#include "rules/CheckComplimentStrategy.h"
#include "rules/CheckDailyBonusStrategy.h"
#include "rules/CheckDeadEndStrategy.h"
#include "rules/CheckDouble5AchievementStrategy.h"
#include "rules/CheckFirstStepAchievementStrategy.h"
#include "rules/CheckLeaderboardScoreStrategy.h"
#include "rules/CheckMiravel3AchievementStrategy.h"
#include "rules/CheckMiravelAchievementStrategy.h"
#include "rules/CheckOuingoAchievementStrategy.h"
#include "rules/CheckSuperAchievementStrategy.h"
#include "rules/CheckTamparAchievementStrategy.h"
#include "rules/CheckToratiAchievementStrategy.h"
#include "rules/CheckTriple3AchievementStrategy.h"
#include "rules/CheckVerecaAchievementStrategy.h"
#include "rules/CheckWhatAchievementStrategy.h"
#include "rules/CheckWinStrategy.h"
#include "rules/ClearFameStrategy.h"
#include "rules/ClearGridStrategy.h"
#include "rules/CollectBonusGroupProgressStrategy.h"
#include "rules/CollectStatisticStrategy.h"
#include "rules/DefaultMoveGridStrategy.h"
#include "rules/HandleCheatStrategy.h"
#include "rules/HandleMiravelStrategy.h"
#include "rules/HandleUpgradeStrategy.h"
#include "rules/InitFameStrategy.h"
#include "rules/MoveFameStrategy.h"
#include "rules/RandomAddCrystallStrategy.h"
#include "rules/RandomInitGridStrategy.h"
#include "rules/RemoveBestStrategy.h"
#include "rules/RemoveChoiceStrategy.h"
#include "rules/RemoveRandomStrategy.h"
#include "rules/RemoveSelectCrystalStrategy.h"
#include "rules/SelectCrystalStrategy.h"
#include "rules/TutorialAddCrystallStrategy.h"
#include "rules/TutorialInitGridStrategy.h"
#include "rules/TutorialMoveGridStrategy.h"
#include "rules/UpdateFameStrategy.h"
#include "rules/UpgradeEventStrategy.h"
#include "rules/UpgradeSelectCrystalStrategy.h"
#include "services/CompleteFacebookInviteStrategy.h"
#include "services/CompleteGameServiceSign.h"
#include "services/FailFacebookInviteStrategy.h"
#include "services/InitFacebookInviteStrategy.h"
#include "services/InitGameServiceSignIn.h"
#include "services/InitGameServiceSignOut.h"
#include "services/OpenAchievementsStrategy.h"
#include "services/OpenLeaderboardStrategy.h"
#include "services/SwitchAudioStrategy.h"
#include "tutorial/CheckTutorialStateStrategy.h"
#include "tutorial/CompleteTutorialStrategy.h"
#include "tutorial/InitTutorialNodeStrategy.h"
#include "tutorial/SwitchTutorialScreenStrategy.h"

// The save and load rows, on their own for the programs that only write and read saves.
void StepRegistry::registerSaveAndLoad(ActionDirector* director, RootNode* root) {
    // Eight handlers with orders 0 to 7. Because a false ends the step, a false from
    // SaveFameStrategy at order 2 would leave orders 3 to 7 uncalled. This row and the load row
    // cover the same eight parts, so a part added to one needs its counterpart in the other to be
    // read back.
    StepChain<GameStateMessage>(director, ActionStep::SAVE_STATE)
        .then(SaveGameStateStrategy::create(root))
        .then(SaveGridStrategy::create(root))
        .then(SaveFameStrategy::create(root))
        .then(SaveDeadEndStrategy::create(root))
        .then(SavePowerStrategy::create(root))
        .then(SaveProgressStrategy::create(root))
        .then(SaveStatisticStrategy::create(root))
        .then(SaveGameServiceStrategy::create(root));
    // Not the same order as the save row: the dead end sits at order 3 there but comes last here,
    // at order 7. It is therefore reached only if none of the seven loads before it answers false.
    StepChain<GameStateMessage>(director, ActionStep::LOAD_STATE)
        .then(LoadGameStateStrategy::create(root))
        .then(LoadGridStrategy::create(root))
        .then(LoadFameStrategy::create(root))
        .then(LoadPowerStrategy::create(root))
        .then(LoadProgressStrategy::create(root))
        .then(LoadStatisticStrategy::create(root))
        .then(LoadGameServiceStrategy::create(root))
        .then(LoadDeadEndStrategy::create(root));
}

// The wiring table: one row per action step that has strategies, in step order; within a
// row, the chain in call order. `then` gives a strategy a handler of its own, `thenTogether`
// puts several in one handler. Either way a strategy answering false ends the whole step.
// A step without a row has no handler and answers false when called.
void StepRegistry::registerAll(ActionDirector* director, RootNode* root) {
    using None = std::nullptr_t;
    using Swipe = engine::Vec2;

    // Orders 0 to 10, one handler per node strategy, with the tutorial node last. None marks a
    // step without a subject, the type SimpleActionStrategy is built on. To lengthen a row, extend
    // its statement: a second StepChain for the same step would start again at order 0.
    StepChain<None>(director, ActionStep::INIT_NODES)
        .then(InitGridNodeStrategy::create(root))
        .then(InitFameNodeStrategy::create(root))
        .then(InitProgressNodeStrategy::create(root))
        .then(InitDeadEndNodeStrategy::create(root))
        .then(InitMenuNodeStrategy::create(root))
        .then(InitStatisticNodeStrategy::create(root))
        .then(InitInfoNodeStrategy::create(root))
        .then(InitCheatNodeStrategy::create(root))
        .then(InitUpgradeNodeStrategy::create(root))
        .then(InitGameServiceStrategy::create(root))
        .then(InitTutorialNodeStrategy::create(root));
    StepChain<None>(director, ActionStep::CHECK_DAILY_BONUS)
        .then(CheckDailyBonusStrategy::create(root));
    // Orders count handlers, not strategies: the tutorial and random strategies share order 0, and
    // InitFameStrategy, third in the list, gets order 1. A false from either grid strategy also
    // keeps the fame from being initialised.
    StepChain<None>(director, ActionStep::INIT_GRID)
        .thenTogether(
            {TutorialInitGridStrategy::create(root), RandomInitGridStrategy::create(root)})
        .then(InitFameStrategy::create(root));
    // Anyone calling registerAll must not call registerSaveAndLoad on the same director as well,
    // since that would register orders 0 to 7 of both steps a second time.
    registerSaveAndLoad(director, root);  // SAVE_STATE, LOAD_STATE
    // The subject is the swipe vector. CheckTutorialStateStrategy stands first in the group so
    // that a false from it ends the step before either move strategy can touch the board; the
    // default move comes after the tutorial's.
    StepChain<Swipe>(director, ActionStep::MOVE_GRID)
        .thenTogether({CheckTutorialStateStrategy::create(root),
                       TutorialMoveGridStrategy::create(root),
                       DefaultMoveGridStrategy::create(root)});
    StepChain<None>(director, ActionStep::UPDATE_FAME).then(UpdateFameStrategy::create(root));
    // The statistics and the bonus progress are collected at orders 0 and 1, ahead of the five
    // achievement checks. A check that merely finds its achievement not earned must not answer
    // false, or the checks behind it would be skipped for that call.
    StepChain<None>(director, ActionStep::COLLECT)
        .then(CollectStatisticStrategy::create(root))
        .then(CollectBonusGroupProgressStrategy::create(root))
        .then(CheckSuperAchievementStrategy::create(root))
        .then(CheckAwesomeAchievementStrategy::create(root))
        .then(CheckWhatAchievementStrategy::create(root))
        .then(CheckTriple3AchievementStrategy::create(root))
        .then(CheckDouble5AchievementStrategy::create(root));
    StepChain<None>(director, ActionStep::CHECK_WIN).then(CheckWinStrategy::create(root));
    // The grid is cleared at order 0 and the fame at order 1, so a false from ClearGridStrategy
    // leaves the fame as it was.
    StepChain<None>(director, ActionStep::CLEAR_GRID)
        .then(ClearGridStrategy::create(root))
        .then(ClearFameStrategy::create(root));
    // Seven achievement checks take orders 0 to 6 and the leaderboard score order 7. The same rule
    // holds as for COLLECT: a false from any of the seven would also drop the leaderboard check.
    StepChain<None>(director, ActionStep::CHECK_LEVEL)
        .then(CheckFirstStepAchievementStrategy::create(root))
        .then(CheckToratiAchievementStrategy::create(root))
        .then(CheckOuingoAchievementStrategy::create(root))
        .then(CheckVerecaAchievementStrategy::create(root))
        .then(CheckTamparAchievementStrategy::create(root))
        .then(CheckMiravelAchievementStrategy::create(root))
        .then(CheckMiravel3AchievementStrategy::create(root))
        .then(CheckLeaderboardScoreStrategy::create(root));
    StepChain<None>(director, ActionStep::CHECK_COMPLIMENT)
        .then(CheckComplimentStrategy::create(root));
    // Same pairing as in INIT_GRID, with the tutorial's strategy ahead of the random one in a
    // single handler at order 0. Swapping them would let the random strategy go first during the
    // tutorial too.
    StepChain<None>(director, ActionStep::ADD_CRYSTAL)
        .thenTogether(
            {TutorialAddCrystallStrategy::create(root), RandomAddCrystallStrategy::create(root)});
    StepChain<None>(director, ActionStep::CHECK_DEAD_END).then(CheckDeadEndStrategy::create(root));
    // The three removal steps take a Bonus as subject, unlike the steps around them that take
    // none. Each has a row of its own, so a false from one removal ends that step alone.
    StepChain<Bonus>(director, ActionStep::REMOVE_BEST).then(RemoveBestStrategy::create(root));
    StepChain<Bonus>(director, ActionStep::REMOVE_RANDOM).then(RemoveRandomStrategy::create(root));
    StepChain<Bonus>(director, ActionStep::REMOVE_CHOICE).then(RemoveChoiceStrategy::create(root));
    // All three strategies receive the same CrystalNode. Plain selection is listed first, then
    // removal, then upgrade, and a false from an earlier one keeps the later ones from seeing the
    // node.
    StepChain<CrystalNode>(director, ActionStep::SELECT_CRYSTAL)
        .thenTogether({SelectCrystalStrategy::create(root),
                       RemoveSelectCrystalStrategy::create(root),
                       UpgradeSelectCrystalStrategy::create(root)});
    StepChain<None>(director, ActionStep::INIT_INVITE)
        .then(InitFacebookInviteStrategy::create(root));
    StepChain<None>(director, ActionStep::COMPLETE_INVITE)
        .then(CompleteFacebookInviteStrategy::create(root));
    // The only invite step with a subject: an int goes to the strategy, while starting and
    // completing an invite pass nothing.
    StepChain<int>(director, ActionStep::FAIL_INVITE)
        .then(FailFacebookInviteStrategy::create(root));
    // The order runs from the particular to the general: the game, select and menu strategies come
    // before DefaultHandleBackStrategy. A new screen's strategy belongs ahead of the default,
    // which would otherwise get the ModalNode first.
    StepChain<ModalNode>(director, ActionStep::HANDLE_BACK)
        .thenTogether({GameHandleBackStrategy::create(root), SelectHandleBackStrategy::create(root),
                       MenuHandleBackStrategy::create(root),
                       DefaultHandleBackStrategy::create(root)});
    StepChain<ModalNode>(director, ActionStep::OPEN_MODAL).then(OpenModalStrategy::create(root));
    StepChain<None>(director, ActionStep::CLOSE_MODAL).then(CloseModalStrategy::create(root));
    // Six strategies share one handler and one ModalNode subject. None of them may answer false
    // just because the modal is not its own, or the strategies listed after it would never be
    // reached.
    StepChain<ModalNode>(director, ActionStep::UPDATE_MODAL)
        .thenTogether(
            {UpdateMenuNodeStrategy::create(root), UpdateStatisticNodeStrategy::create(root),
             UpdateDeadEndStrategy::create(root), UpdateCheatNodeStrategy::create(root),
             UpdateUpgradeNodeStrategy::create(root), UpdateGameServiceStrategy::create(root)});
    StepChain<int>(director, ActionStep::MOVE_FAME).then(MoveFameStrategy::create(root));
    StepChain<None>(director, ActionStep::HANDLE_MIRAVEL).then(HandleMiravelStrategy::create(root));
    // HANDLE_CHEAT takes no subject, whereas CHEAT_EVENT below takes a Bonus; they are separate
    // steps and must be called with matching subjects. HANDLE_UPGRADE and UPGRADE_EVENT are split
    // the same way.
    StepChain<None>(director, ActionStep::HANDLE_CHEAT).then(HandleCheatStrategy::create(root));
    StepChain<Bonus>(director, ActionStep::CHEAT_EVENT).then(CheatEventStrategy::create(root));
    StepChain<None>(director, ActionStep::HANDLE_UPGRADE).then(HandleUpgradeStrategy::create(root));
    StepChain<Bonus>(director, ActionStep::UPGRADE_EVENT).then(UpgradeEventStrategy::create(root));
    // Completing a sign change, signing in and signing out are three steps of one handler each, so
    // a false in one has no effect on the chains of the other two.
    StepChain<None>(director, ActionStep::COMPLETE_GAME_SERVICE_SIGN)
        .then(CompleteGameServiceSign::create(root));
    StepChain<None>(director, ActionStep::GAME_SERVICE_SIGN_IN)
        .then(InitGameServiceSignIn::create(root));
    StepChain<None>(director, ActionStep::GAME_SERVICE_SIGN_OUT)
        .then(InitGameServiceSignOut::create(root));
    StepChain<None>(director, ActionStep::OPEN_ACHIEVEMENTS)
        .then(OpenAchievementsStrategy::create(root));
    StepChain<None>(director, ActionStep::OPEN_LEADERBOARD)
        .then(OpenLeaderboardStrategy::create(root));
    // CompleteTutorialStrategy runs at order 0, before the screen switch at order 1, and can hold
    // the switch back by answering false.
    StepChain<None>(director, ActionStep::TUTORIAL_SCREEN)
        .then(CompleteTutorialStrategy::create(root))
        .then(SwitchTutorialScreenStrategy::create(root));
    StepChain<None>(director, ActionStep::SWITCH_AUDIO).then(SwitchAudioStrategy::create(root));
}
