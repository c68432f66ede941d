#include "action/ActionDirector.h"

#include "MessageProto/message.pb.h"
#include "action/ActionQueueNode.h"
#include "action/ActionStep.h"
#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/FileUtils.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "model/Bonus.h"
#include "model/CheatBonusGroup.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "model/UpgradeBonusGroup.h"
#include "nodes/GameStateNode.h"
#include "persistence/StateRecordGuard.h"
#include "services/AudioContext.h"
#include "services/AudioEffect.h"
#include "shell/Creation.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"

namespace {

constexpr int LISTENER_PRIORITY = 1;
constexpr int STEP_CONTAINER_ORDER = 1;

constexpr int BOARD_PLAY = GameState::BOARD_PLAY;
constexpr int BOARD_CHOOSING = GameState::BOARD_CHOOSING;
constexpr int BOARD_PROGRESS = GameState::BOARD_PROGRESS;

// Bonus numbers of the three groups.
constexpr int BONUS_CHOICE = 1;
constexpr int BONUS_RANDOM = 2;
constexpr int BONUS_BEST = 3;

// A request's builder with its animation steps declared in play order (position 0, 1, …).
AnimationBuilder* newBuilder(std::initializer_list<int> stepsInPlayOrder) {
    auto* builder = AnimationBuilder::create();
    int position = 0;
    for (int step : stepsInPlayOrder) {
        builder->addStep(step, position++);
    }
    return builder;
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

ActionDirector* ActionDirector::create(RootNode* root) {
    return createAutoreleased<ActionDirector>(root);
}

ActionDirector::~ActionDirector() {
    for (const auto& listener : customListeners_) {
        dispatcher()->removeEventListener(listener.get());
    }
}

bool ActionDirector::init(RootNode* root) {
    if (!root || !engine::Node::init()) {
        return false;
    }
    using namespace AudioEffect;
    gameSounds_ = {
        BONUS_APPEAR,     CRYSTAL_APPEAR_1,     CRYSTAL_APPEAR_2,     CRYSTAL_APPEAR_3,
        CRYSTAL_APPEAR_4, CRYSTAL_MOVE_1,       CRYSTAL_MOVE_2,       CRYSTAL_MOVE_3,
        CRYSTAL_MOVE_4,   CRYSTAL_MERGE_1,      CRYSTAL_MERGE_2,      CRYSTAL_MERGE_3,
        CRYSTAL_MERGE_4,  CRYSTAL_REMOVE_1,     CRYSTAL_REMOVE_2,     CRYSTAL_REMOVE_3,
        CRYSTAL_COMPLETE, ACHIEVEMENT_APPEAR_1, ACHIEVEMENT_APPEAR_2, PROGRESS_BUTTON_ACTIVATE,
        DEAD_END_APPEAR,  WIN_APPEAR_1,         WIN_APPEAR_2,         WIN_APPEAR_3,
        WIN_APPEAR_4,     POWER_UP_1,           POWER_UP_2,           POWER_UP_3,
        POWER_DOWN,       MIRAVEL_SWITCH};
    interfaceSounds_ = {BUTTON_CLICK, MENU_APPEAR,    FIREWORK_1,      FIREWORK_2,
                        FIREWORK_3,   CRYSTAL_SELECT, CRYSTAL_UNSELECT};

    root_ = root;
    gameState_ = root->getGameState();
    gameStateNode_ = root->getGameStateNode();
    modalStack_ = root->getModalStack();

    mainQueue_ = ActionQueueNode::create(true);
    addChild(mainQueue_);
    modalQueue_ = ActionQueueNode::create(false);
    addChild(modalQueue_);
    gameAudio_ = AudioContext::create(gameSounds_);
    addChild(gameAudio_);
    interfaceAudio_ = AudioContext::create(interfaceSounds_);
    addChild(interfaceAudio_);

    registerListener(EventType::PLAY_AUDIO, &ActionDirector::onPlayAudio);
    registerListener(EventType::TUTORIAL_ACTION, &ActionDirector::onTutorialAction);
    registerListener(EventType::GAME_STEP, &ActionDirector::onGameStep);
    registerListener(EventType::SELECT_CRYSTAL, &ActionDirector::onSelectCrystal);
    registerListener(EventType::REMOVE_BEST_CRYSTAL, &ActionDirector::onBestCrystal);
    registerListener(EventType::REMOVE_RANDOM_CRYSTAL, &ActionDirector::onRandomCrystal);
    registerListener(EventType::REMOVE_CHOICE_CRYSTAL, &ActionDirector::onChoiceCrystal);
    registerListener(EventType::CHEAT, &ActionDirector::onCheat);
    registerListener(EventType::CHEAT_1_APPLY, &ActionDirector::onCheat50);
    registerListener(EventType::CHEAT_2_APPLY, &ActionDirector::onCheat250);
    registerListener(EventType::CHEAT_3_APPLY, &ActionDirector::onCheat500);
    registerListener(EventType::UPGRADE, &ActionDirector::onUpgrade);
    registerListener(EventType::UPGRADE_1_APPLY, &ActionDirector::onUpgrade1);
    registerListener(EventType::UPGRADE_2_APPLY, &ActionDirector::onUpgrade2);
    registerListener(EventType::UPGRADE_3_APPLY, &ActionDirector::onUpgrade3);
    registerListener(EventType::FAME_MOVE_LEFT, &ActionDirector::onFameMoveLeft);
    registerListener(EventType::FAME_MOVE_RIGHT, &ActionDirector::onFameMoveRight);
    registerListener(EventType::MIRAVEL, &ActionDirector::onMiravel);
    registerListener(EventType::MENU_STATISTIC, &ActionDirector::onMenuStatistic);
    registerListener(EventType::MENU_INFO, &ActionDirector::onMenuInfo);
    registerListener(EventType::MENU_GAME_SERVICE, &ActionDirector::onMenuGameService);
    registerListener(EventType::MODAL_CLOSE, &ActionDirector::onModalClose);
    registerListener(EventType::MODAL_UPDATE, &ActionDirector::onModalUpdate);
    registerListener(EventType::REMOVE_RUNNING_ACTION, &ActionDirector::onRemoveRunningAction);
    registerListener(EventType::FACEBOOK_INVITE_INIT, &ActionDirector::onFacebookInviteInit);
    registerListener(EventType::FACEBOOK_INVITE_COMPLETE,
                     &ActionDirector::onFacebookInviteComplete);
    registerListener(EventType::FACEBOOK_INVITE_FAIL, &ActionDirector::onFacebookInviteFail);
    registerListener(EventType::GAME_SERVICE_SIGN_CHANGED,
                     &ActionDirector::onGameServiceSignChanged);
    registerListener(EventType::GAME_SERVICE_SIGNIN, &ActionDirector::onGameServiceSignIn);
    registerListener(EventType::GAME_SERVICE_SIGNOUT, &ActionDirector::onGameServiceSignOut);
    registerListener(EventType::ACHIEVEMENTS, &ActionDirector::onAchievement);
    registerListener(EventType::MIRAVEL_LEADERBOARD, &ActionDirector::onMiravelLeaderboard);
    registerListener(EventType::AUDIO_SWITCH, &ActionDirector::onSwitchAudio);

    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](engine::EventKeyboard::KeyCode code,
                                         engine::Event* event) { onKeyReleased(code, event); };
    return true;
}

void ActionDirector::registerListener(const std::string& eventName,
                                      void (ActionDirector::*handler)(engine::EventCustom*)) {
    auto* listener = engine::EventListenerCustom::create(
        eventName, [this, handler](engine::EventCustom* event) { (this->*handler)(event); });
    dispatcher()->addEventListenerWithFixedPriority(listener, LISTENER_PRIORITY);
    customListeners_.emplace_back(listener);
}

void ActionDirector::registerStepHandler(engine::Node* handler, int stepId, int order) {
    if (!handler) {
        return;
    }
    engine::Node* container = getChildByTag(stepId);
    if (!container) {
        container = engine::Node::create();
        addChild(container, STEP_CONTAINER_ORDER, stepId);
    }
    container->addChild(handler, order);
}

bool ActionDirector::callActionHandlers(AnimationBuilder* builder, int stepId, DataHolder* holder) {
    return callActionHandlers<std::nullptr_t>(builder, stepId, nullptr, holder);
}

bool ActionDirector::canRunActions(ActionQueueNode* queue) const {
    return !queue->hasRunningActions();
}

bool ActionDirector::isMainIdle() const {
    return canRunActions(mainQueue_);
}
bool ActionDirector::isModalIdle() const {
    return canRunActions(modalQueue_);
}
bool ActionDirector::isBoardState(int state) const {
    return gameState_->getBoardState() == state;
}

void ActionDirector::runMainActions(AnimationBuilder* builder) {
    runActions(mainQueue_, builder);
}

void ActionDirector::runModalActions(AnimationBuilder* builder) {
    runActions(modalQueue_, builder);
}

void ActionDirector::runActions(ActionQueueNode* queue, AnimationBuilder* builder) {
    const ActionList actions = builder->build();
    if (!actions.empty()) {
        queue->runOrQueueActions(actions);
    }
}

// --- start-up ----------------------------------------------------------------------------

void ActionDirector::onEnter() {
    engine::Node::onEnter();  // queues, audio contexts and strategies take their objects first
    dispatcher()->addEventListenerWithFixedPriority(keyListener_.get(), LISTENER_PRIORITY);
    runStartUpRequest();
}

void ActionDirector::onExit() {
    dispatcher()->removeEventListener(keyListener_.get());
    engine::Node::onExit();
}

void ActionDirector::runStartUpRequest() {
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::START_DELAY, AnimationStep::BOARD_APPEAR,
                                AnimationStep::DAILY_BONUS_APPEAR, AnimationStep::DAILY_BONUS_HOLD,
                                AnimationStep::POWER_UPDATE, AnimationStep::DAILY_BONUS_DISAPPEAR,
                                AnimationStep::BONUS_PROGRESS, AnimationStep::RESTORE_SCREEN});
    builder->addAction(AnimationStep::START_DELAY, gameStateNode_.get(),
                       engine::DelayTime::create(1.0f));
    callActionHandlers(builder, ActionStep::INIT_NODES, holder);
    if (!loadCurrentState(builder, holder)) {
        loadInitialState(builder, holder);
    }
    callActionHandlers(builder, ActionStep::CHECK_DAILY_BONUS, holder);
    saveCurrentState(holder);
    runMainActions(builder);
}

// --- saving and loading ------------------------------------------------------------------

std::string ActionDirector::getStateFileName() const {
    return engine::FileUtils::getInstance()->getWritablePath() + "data.dat";
}

std::string ActionDirector::xorCrypt(const std::string& in) const {
    const std::string id = PlatformDirector::getInstance()->getDeviceUID();
    std::string out = in;
    if (id.empty()) {
        return out;  // nothing to scramble with; a zero-length key must not divide by zero
    }
    const std::size_t n = id.size();
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^
                                   static_cast<unsigned char>(id[i % n]));
    }
    return out;
}

void ActionDirector::saveCurrentState(DataHolder* holder) {
    GameStateMessage message;
    callActionHandlers<GameStateMessage>(nullptr, ActionStep::SAVE_STATE, &message, holder);
    // A failed write leaves the previous file whole (the write is atomic); nothing else to do.
    engine::FileUtils::getInstance()->writeDataToFile(xorCrypt(message.SerializeAsString()),
                                                      getStateFileName());
}

bool ActionDirector::loadCurrentState(AnimationBuilder* builder, DataHolder* holder) {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = getStateFileName();
    if (!files->isFileExist(path)) {
        return false;
    }
    GameStateMessage message;
    // A file that parses but cannot be a save of ours (empty, cut short, another device's)
    // counts as no save too: loading it would leave an empty, unplayable board.
    if (!message.ParseFromString(xorCrypt(files->getDataFromFile(path))) ||
        !StateRecordGuard::isSaveOfThisGame(message)) {
        return false;
    }
    callActionHandlers<GameStateMessage>(builder, ActionStep::LOAD_STATE, &message, holder);
    return true;
}

void ActionDirector::loadInitialState(AnimationBuilder* builder, DataHolder* holder) {
    callActionHandlers(builder, ActionStep::INIT_GRID, holder);
    callActionHandlers(builder, ActionStep::COLLECT, holder);
}

// --- board requests ----------------------------------------------------------------------

void ActionDirector::onPlayAudio(engine::EventCustom* event) {
    auto* payload = static_cast<EventData<std::string>*>(event->getUserData());
    if (!gameState_->isAudioEnabled() || !payload) {
        return;
    }
    const std::string& name = payload->getValue();
    for (const auto& gameSound : gameSounds_) {
        if (gameSound == name) {
            gameAudio_->play(name);
            return;
        }
    }
    interfaceAudio_->play(name);
}

void ActionDirector::onTutorialAction(engine::EventCustom*) {
    if (!isMainIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::TUTORIAL_APPEAR});
    callActionHandlers(builder, ActionStep::TUTORIAL_SCREEN, holder);
    saveCurrentState(holder);
    runMainActions(builder);
}

void ActionDirector::onGameStep(engine::EventCustom* event) {
    auto* payload = static_cast<EventData<engine::Vec2>*>(event->getUserData());
    if (!payload || !isMainIdle() || !isBoardState(BOARD_PLAY)) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder =
        newBuilder({AnimationStep::TUTORIAL_SWIPE,     AnimationStep::CRYSTALS_MOVE,
                    AnimationStep::CRYSTALS_MERGE,     AnimationStep::FAME_UPDATE,
                    AnimationStep::WIN_CRYSTAL_APPEAR, AnimationStep::FAME_CLEAR,
                    AnimationStep::WIN_CRYSTAL_RISE,   AnimationStep::CONGRATULATION_APPEAR,
                    AnimationStep::FIREWORK,           AnimationStep::CONGRATULATION_DISAPPEAR,
                    AnimationStep::SHOW_PROGRESS,      AnimationStep::LEVEL_COMPLETE,
                    AnimationStep::WIN_POWER,          AnimationStep::BONUS_PROGRESS,
                    AnimationStep::PROGRESS_HOLD,      AnimationStep::SHOW_GAME,
                    AnimationStep::START_DELAY,        AnimationStep::BOARD_APPEAR,
                    AnimationStep::NEW_CRYSTAL_DELAY,  AnimationStep::NEW_CRYSTAL_APPEAR,
                    AnimationStep::DEAD_END_OPEN,      AnimationStep::TUTORIAL_APPEAR});
    engine::Vec2 swipe = payload->getValue();
    if (callActionHandlers<engine::Vec2>(builder, ActionStep::MOVE_GRID, &swipe, holder)) {
        callActionHandlers(builder, ActionStep::UPDATE_FAME, holder);
        if (callActionHandlers(builder, ActionStep::CHECK_WIN, holder)) {
            callActionHandlers(builder, ActionStep::CLEAR_GRID, holder);
            callActionHandlers(builder, ActionStep::INIT_GRID, holder);
            callActionHandlers(builder, ActionStep::CHECK_LEVEL, holder);
        } else {
            callActionHandlers(builder, ActionStep::CHECK_COMPLIMENT, holder);
            callActionHandlers(builder, ActionStep::ADD_CRYSTAL, holder);
            callActionHandlers(builder, ActionStep::CHECK_DEAD_END, holder);
        }
        callActionHandlers(builder, ActionStep::COLLECT, holder);
        saveCurrentState(holder);
    }
    runMainActions(builder);  // also after a refused move: the tutorial may have added a hint
}

void ActionDirector::onSelectCrystal(engine::EventCustom* event) {
    if (!isMainIdle() || !isBoardState(BOARD_CHOOSING)) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::TARGETS_MARK, AnimationStep::ADVICE_DISAPPEAR,
                                AnimationStep::REMOVE_FIRST, AnimationStep::REMOVE_SECOND,
                                AnimationStep::REMOVE_THIRD, AnimationStep::TARGETS_CLEAR,
                                AnimationStep::FAME_UPDATE, AnimationStep::BONUS_PROGRESS});
    auto* node = static_cast<CrystalNode*>(event->getUserData());
    if (callActionHandlers<CrystalNode>(builder, ActionStep::SELECT_CRYSTAL, node, holder)) {
        callActionHandlers(builder, ActionStep::UPDATE_FAME, holder);
        callActionHandlers(builder, ActionStep::COLLECT, holder);
        saveCurrentState(holder);
    }
    runMainActions(builder);
}

void ActionDirector::onBestCrystal(engine::EventCustom*) {
    runRemovalBonus(BONUS_BEST, ActionStep::REMOVE_BEST,
                    newBuilder({AnimationStep::BONUS_MODAL_CLOSE, AnimationStep::MODAL_CHANGE,
                                AnimationStep::TARGETS_MARK, AnimationStep::REMOVE_FIRST,
                                AnimationStep::TARGETS_CLEAR, AnimationStep::FAME_UPDATE,
                                AnimationStep::BONUS_PROGRESS}));
}

void ActionDirector::onRandomCrystal(engine::EventCustom*) {
    runRemovalBonus(BONUS_RANDOM, ActionStep::REMOVE_RANDOM,
                    newBuilder({AnimationStep::BONUS_MODAL_CLOSE, AnimationStep::MODAL_CHANGE,
                                AnimationStep::TARGETS_MARK, AnimationStep::REMOVE_FIRST,
                                AnimationStep::REMOVE_SECOND, AnimationStep::REMOVE_THIRD,
                                AnimationStep::TARGETS_CLEAR, AnimationStep::FAME_UPDATE,
                                AnimationStep::BONUS_PROGRESS}));
}

void ActionDirector::runRemovalBonus(int bonusType, int stepId, AnimationBuilder* builder) {
    if (!isMainIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    Bonus* bonus = gameState_->getDeadEnd()->getBonus(bonusType);
    callActionHandlers<Bonus>(builder, stepId, bonus, holder);
    callActionHandlers(builder, ActionStep::UPDATE_FAME, holder);
    callActionHandlers(builder, ActionStep::COLLECT, holder);
    saveCurrentState(holder);
    runMainActions(builder);
}

void ActionDirector::onChoiceCrystal(engine::EventCustom*) {
    if (!isMainIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::MODAL_CHANGE, AnimationStep::BONUS_MODAL_CLOSE,
                                AnimationStep::ADVICE_APPEAR});
    Bonus* bonus = gameState_->getDeadEnd()->getBonus(BONUS_CHOICE);
    callActionHandlers<Bonus>(builder, ActionStep::REMOVE_CHOICE, bonus, holder);
    runMainActions(builder);
}

void ActionDirector::onCheat(engine::EventCustom*) {
    if (isMainIdle() && isBoardState(BOARD_PLAY)) {
        runBoardStep(AnimationStep::MODAL_CHANGE, ActionStep::HANDLE_CHEAT);
    }
}

void ActionDirector::onUpgrade(engine::EventCustom*) {
    if (isMainIdle() && isBoardState(BOARD_PLAY)) {
        runBoardStep(AnimationStep::MODAL_CHANGE, ActionStep::HANDLE_UPGRADE);
    }
}

void ActionDirector::runBoardStep(int animationStep, int stepId) {
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({animationStep});
    callActionHandlers(builder, stepId, holder);
    runMainActions(builder);
}

void ActionDirector::runGroupBonus(int bonusType, int stepId, bool cheatGroup) {
    Bonus* bonus = cheatGroup ? gameState_->getCheatBonusGroup()->getBonus(bonusType)
                              : gameState_->getUpgradeBonusGroup()->getBonus(bonusType);
    runBonusEventAction(bonus, stepId);
}

void ActionDirector::onCheat50(engine::EventCustom*) {
    runGroupBonus(4, ActionStep::CHEAT_EVENT, true);
}
void ActionDirector::onCheat250(engine::EventCustom*) {
    runGroupBonus(5, ActionStep::CHEAT_EVENT, true);
}
void ActionDirector::onCheat500(engine::EventCustom*) {
    runGroupBonus(6, ActionStep::CHEAT_EVENT, true);
}
void ActionDirector::onUpgrade1(engine::EventCustom*) {
    runGroupBonus(7, ActionStep::UPGRADE_EVENT, false);
}
void ActionDirector::onUpgrade2(engine::EventCustom*) {
    runGroupBonus(8, ActionStep::UPGRADE_EVENT, false);
}
void ActionDirector::onUpgrade3(engine::EventCustom*) {
    runGroupBonus(9, ActionStep::UPGRADE_EVENT, false);
}

void ActionDirector::runBonusEventAction(Bonus* bonus, int stepId) {
    if (!isMainIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder(
        {AnimationStep::MODAL_CHANGE, AnimationStep::POWER_UPDATE, AnimationStep::BONUS_PROGRESS});
    callActionHandlers<Bonus>(builder, stepId, bonus, holder);
    callActionHandlers(builder, ActionStep::COLLECT, holder);
    saveCurrentState(holder);
    runMainActions(builder);
}

void ActionDirector::onFameMoveLeft(engine::EventCustom*) {
    moveFame(+1);
}

void ActionDirector::onFameMoveRight(engine::EventCustom*) {
    moveFame(-1);
}

void ActionDirector::moveFame(int offset) {
    if (!isMainIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::FAME_UPDATE});
    callActionHandlers<int>(builder, ActionStep::MOVE_FAME, &offset, holder);
    runMainActions(builder);
}

void ActionDirector::onMiravel(engine::EventCustom*) {
    if (isMainIdle() && (isBoardState(BOARD_PLAY) || isBoardState(BOARD_PROGRESS))) {
        runBoardStep(AnimationStep::VIEW_SWITCH, ActionStep::HANDLE_MIRAVEL);
    }
}

void ActionDirector::onRemoveRunningAction(engine::EventCustom*) {
    mainQueue_->stopCurrentAction();
}

// --- panels ------------------------------------------------------------------------------

void ActionDirector::openModalAction(ModalNode* modal) {
    if (!isModalIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::PAUSE_GAME, AnimationStep::MODAL_CHANGE});
    if (!modalStack_->getCurrentModal()) {
        builder->addAction(AnimationStep::PAUSE_GAME, gameStateNode_.get(),
                           gameStateNode_->initGamePauseAction());
        gameAudio_->pause();
    }
    callActionHandlers<ModalNode>(builder, ActionStep::OPEN_MODAL, modal, holder);
    saveCurrentState(holder);
    runModalActions(builder);
}

void ActionDirector::onMenuStatistic(engine::EventCustom*) {
    openModalAction(modalStack_->getModalNode(ModalId::STATISTIC));
}

void ActionDirector::onMenuInfo(engine::EventCustom*) {
    openModalAction(modalStack_->getModalNode(ModalId::INFO));
}

void ActionDirector::onMenuGameService(engine::EventCustom*) {
    openModalAction(modalStack_->getModalNode(ModalId::GAME_SERVICE));
}

void ActionDirector::onModalClose(engine::EventCustom*) {
    if (!isModalIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::MODAL_CHANGE, AnimationStep::RESUME_GAME});
    callActionHandlers(builder, ActionStep::CLOSE_MODAL, holder);
    if (!modalStack_->getCurrentModal()) {
        builder->addAction(AnimationStep::RESUME_GAME, gameStateNode_.get(),
                           gameStateNode_->initGameResumeAction());
        gameAudio_->resume();
    }
    saveCurrentState(holder);
    runModalActions(builder);
}

void ActionDirector::onModalUpdate(engine::EventCustom* event) {
    auto* holder = DataHolder::create();
    auto* modal = static_cast<ModalNode*>(event->getUserData());
    callActionHandlers<ModalNode>(nullptr, ActionStep::UPDATE_MODAL, modal, holder);
}

void ActionDirector::onSwitchAudio(engine::EventCustom*) {
    if (!isModalIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::MODAL_CHANGE});
    callActionHandlers(builder, ActionStep::SWITCH_AUDIO, holder);
    saveCurrentState(holder);
    runModalActions(builder);
}

void ActionDirector::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) {
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK || !isModalIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({AnimationStep::ADVICE_DISAPPEAR, AnimationStep::TARGETS_CLEAR,
                                AnimationStep::PAUSE_GAME, AnimationStep::MODAL_CHANGE,
                                AnimationStep::RESUME_GAME});
    if (!modalStack_->getCurrentModal()) {
        builder->addAction(AnimationStep::PAUSE_GAME, gameStateNode_.get(),
                           gameStateNode_->initGamePauseAction());
        gameAudio_->pause();
    }
    callActionHandlers<ModalNode>(builder, ActionStep::HANDLE_BACK, modalStack_->getCurrentModal(),
                                  holder);
    if (!modalStack_->getCurrentModal()) {
        // Nothing is open now: either the key opened nothing, or it closed the last panel.
        builder->addAction(AnimationStep::RESUME_GAME, gameStateNode_.get(),
                           gameStateNode_->initGameResumeAction());
        gameAudio_->resume();
    }
    saveCurrentState(holder);
    runModalActions(builder);
    if (event) {
        event->stopPropagation();
    }
}

// --- platform requests -------------------------------------------------------------------

void ActionDirector::runPlatformStep(ActionQueueNode* queue, int stepId, DataHolder* holder) {
    auto* builder = newBuilder({});
    callActionHandlers(builder, stepId, holder ? holder : DataHolder::create());
    runActions(queue, builder);
}

void ActionDirector::onFacebookInviteInit(engine::EventCustom*) {
    if (isMainIdle()) {
        runPlatformStep(mainQueue_, ActionStep::INIT_INVITE);
    }
}

void ActionDirector::onFacebookInviteComplete(engine::EventCustom*) {
    runPlatformStep(mainQueue_, ActionStep::COMPLETE_INVITE);
}

void ActionDirector::onFacebookInviteFail(engine::EventCustom* event) {
    auto* payload = static_cast<EventData<int>*>(event->getUserData());
    int code = payload ? payload->getValue() : 0;
    auto* holder = DataHolder::create();
    auto* builder = newBuilder({});
    callActionHandlers<int>(builder, ActionStep::FAIL_INVITE, &code, holder);
    runMainActions(builder);
}

void ActionDirector::onGameServiceSignChanged(engine::EventCustom*) {
    runPlatformStep(modalQueue_, ActionStep::COMPLETE_GAME_SERVICE_SIGN);
}

void ActionDirector::onGameServiceSignIn(engine::EventCustom*) {
    if (isModalIdle()) {
        runPlatformStep(modalQueue_, ActionStep::GAME_SERVICE_SIGN_IN);
    }
}

void ActionDirector::onGameServiceSignOut(engine::EventCustom*) {
    if (isModalIdle()) {
        runPlatformStep(modalQueue_, ActionStep::GAME_SERVICE_SIGN_OUT);
    }
}

void ActionDirector::onAchievement(engine::EventCustom*) {
    if (isModalIdle()) {
        runPlatformStep(modalQueue_, ActionStep::OPEN_ACHIEVEMENTS);
    }
}

void ActionDirector::onMiravelLeaderboard(engine::EventCustom* event) {
    if (!isModalIdle()) {
        return;
    }
    auto* holder = DataHolder::create();
    holder->setObjectData(DataKey::LEADERBOARD_EVENT, event);
    runPlatformStep(modalQueue_, ActionStep::OPEN_LEADERBOARD, holder);
}
