#include "action/ActionDirector.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>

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
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/Bonus.h"
#include "model/CheatBonusGroup.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "model/UpgradeBonusGroup.h"
#include "nodes/GameStateNode.h"
#include "nodes/SaveNoticeNode.h"
#include "persistence/SaveStore.h"
#include "persistence/StateRecordGuard.h"
#include "rules/PowerHelper.h"
#include "services/AudioContext.h"
#include "services/AudioEffect.h"
#include "shell/DataDirectory.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"
#include "tutorial/TutorialNode.h"

namespace {

constexpr int LISTENER_PRIORITY = 1;
constexpr int STEP_CONTAINER_ORDER = 1;

constexpr int BOARD_PLAY = GameState::BOARD_PLAY;
constexpr int BOARD_CHOOSING = GameState::BOARD_CHOOSING;
constexpr int BOARD_PROGRESS = GameState::BOARD_PROGRESS;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

// --- the shape of a request ---------------------------------------------------------------

/// Calls action steps with one request's builder and data holder.
class ActionDirector::StepCaller {
public:
    StepCaller(ActionDirector& director, AnimationBuilder* builder, DataHolder* holder)
        : director_(director), builder_(builder), holder_(holder) {}

    bool operator()(int stepId) const {
        return director_.callActionHandlers(builder_, stepId, holder_);
    }
    template <typename T>
    bool operator()(int stepId, T* subject) const {
        // A const subject would look for handlers of `const T` and silently find none.
        static_assert(!std::is_const_v<T>, "steps take their subject as a mutable pointer");
        return director_.callActionHandlers<T>(builder_, stepId, subject, holder_);
    }

    AnimationBuilder* getBuilder() const { return builder_; }
    DataHolder* getHolder() const { return holder_; }

private:
    ActionDirector& director_;
    AnimationBuilder* builder_;
    DataHolder* holder_;
};

/// The action steps of a request, in call order: a list of steps, each with its subject when
/// it takes one; or, where the request branches on the steps' answers, a body that calls
/// them. The answer says whether the request took place (what a saving request needs before
/// it saves): a list always does, a body says so itself.
class ActionDirector::Steps {
public:
    /// One step of a list: its id, and its subject when the step takes one.
    class Call {
    public:
        Call(int stepId) : call_([stepId](const StepCaller& call) { return call(stepId); }) {}
        template <typename T>
        Call(int stepId, T* subject)
            : call_([stepId, subject](const StepCaller& call) { return call(stepId, subject); }) {}

        void operator()(const StepCaller& call) const { call_(call); }

    private:
        std::function<bool(const StepCaller&)> call_;
    };

    Steps() = default;
    Steps(std::initializer_list<Call> calls)
        : body_([list = std::vector<Call>(calls)](const StepCaller& call) {
              for (const Call& step : list) {
                  step(call);  // a step's answer does not stop the list
              }
              return true;
          }) {}
    template <std::invocable<const StepCaller&> Body>
    Steps(Body body) : body_(std::move(body)) {}

    bool operator()(const StepCaller& call) const { return !body_ || body_(call); }

private:
    std::function<bool(const StepCaller&)> body_;
};

/// One row of the event table: the gate, the animation steps in play order, the action steps
/// in call order, whether it saves, and the queue that plays the animation.
struct ActionDirector::Request {
    /// Gate: this queue must play nothing (`NONE`: no queue to wait for)…
    Queue idle = Queue::NONE;
    /// …and the board must be in one of these states (empty: any)…
    std::vector<int> boardStates = {};
    /// …and, for a request that may open or close panels, the screen must show what the
    /// modal stack says: a change made while another one's slides still wait to play (on
    /// either queue) would leave two panels on screen, or the stack out of step with them.
    bool panelsAtRest = false;
    /// Declared in this order: the first plays at position 0, the next at 1, and so on.
    std::vector<int> animation = {};
    /// When the steps open the first panel, the board pauses under it (at `PAUSE_GAME`,
    /// which plays before the panel slides in). A request that opens nothing pauses nothing.
    bool pausesBoard = false;
    Steps steps = {};
    /// When the steps close the last panel over a paused board, the board resumes.
    bool resumesBoard = false;
    /// Saves the game state after the steps, when they took place.
    bool saves = false;
    /// Plays the built animation; `NONE` builds none, and the steps get a null builder.
    Queue queue = Queue::NONE;
};

ActionDirector* ActionDirector::create(RootNode* root) {
    return engine::Create::object<ActionDirector>(root);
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
    root_ = root;
    gameState_ = root->getGameState();
    gameStateNode_ = root->getGameStateNode();
    modalStack_ = root->getModalStack();
    saveStore_ =
        std::make_unique<SaveStore>(getStateFileName(), engine::AsyncFileWriter::getInstance());
    // Every frame: what became of the saves written meanwhile reaches the notice.
    scheduleUpdate();

    mainQueue_ = ActionQueueNode::create(true);
    addChild(mainQueue_);
    modalQueue_ = ActionQueueNode::create(false);
    addChild(modalQueue_);
    gameAudio_ = AudioContext::create(AudioEffect::GAME_SOUNDS);
    addChild(gameAudio_);
    interfaceAudio_ = AudioContext::create(AudioEffect::INTERFACE_SOUNDS);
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

// --- running a request --------------------------------------------------------------------

bool ActionDirector::run(const Request& request) {
    if (!passesGate(request)) {
        return false;
    }
    auto* holder = DataHolder::create();
    AnimationBuilder* builder = nullptr;
    if (request.queue != Queue::NONE) {
        builder = AnimationBuilder::create();
        int position = 0;
        for (int step : request.animation) {
            builder->addStep(step, position++);
        }
    }
    const bool panelWasOpen = modalStack_->getCurrentModal() != nullptr;
    const bool tookPlace = request.steps(StepCaller(*this, builder, holder));
    const ModalNode* panel = modalStack_->getCurrentModal();
    if (request.pausesBoard && !panelWasOpen && panel && panel->pausesBoard() && !boardPaused_) {
        pauseBoard(builder);
    }
    if (request.resumesBoard && !panel && boardPaused_) {
        resumeBoard(builder);
    }
    if (request.saves && tookPlace) {
        saveCurrentState(holder);  // after every step, before any of the animation plays
    }
    if (builder) {
        runActions(getQueue(request.queue), builder);
    }
    return true;
}

bool ActionDirector::passesGate(const Request& request) const {
    if (request.idle != Queue::NONE && !canRunActions(getQueue(request.idle))) {
        return false;
    }
    if (request.panelsAtRest && !modalStack_->isAtRest()) {
        return false;
    }
    const auto& states = request.boardStates;
    return states.empty() ||
           std::find(states.begin(), states.end(), gameState_->getBoardState()) != states.end();
}

ActionQueueNode* ActionDirector::getQueue(Queue queue) const {
    return queue == Queue::MODAL ? modalQueue_ : mainQueue_;
}

void ActionDirector::runActions(ActionQueueNode* queue, AnimationBuilder* builder) {
    const ActionList actions = builder->build();
    if (!actions.empty()) {
        queue->runOrQueueActions(actions);
    }
}

void ActionDirector::pauseBoard(AnimationBuilder* builder) {
    builder->addAction(AnimationStep::PAUSE_GAME, gameStateNode_.get(),
                       gameStateNode_->initGamePauseAction());
    gameAudio_->pause();
    boardPaused_ = true;
}

void ActionDirector::resumeBoard(AnimationBuilder* builder) {
    builder->addAction(AnimationStep::RESUME_GAME, gameStateNode_.get(),
                       gameStateNode_->initGameResumeAction());
    gameAudio_->resume();
    boardPaused_ = false;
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
    run({.animation = {AnimationStep::START_DELAY, AnimationStep::BOARD_APPEAR,
                       AnimationStep::DAILY_BONUS_APPEAR, AnimationStep::DAILY_BONUS_HOLD,
                       AnimationStep::POWER_UPDATE, AnimationStep::DAILY_BONUS_DISAPPEAR,
                       AnimationStep::BONUS_PROGRESS, AnimationStep::RESTORE_SCREEN},
         .steps =
             [this](const StepCaller& call) {
                 call.getBuilder()->addAction(AnimationStep::START_DELAY, gameStateNode_.get(),
                                              engine::DelayTime::create(1.0f));
                 call(ActionStep::INIT_NODES);
                 if (!loadCurrentState(call.getBuilder(), call.getHolder())) {
                     loadInitialState(call.getBuilder(), call.getHolder());
                 }
                 call(ActionStep::CHECK_DAILY_BONUS);
                 return true;
             },
         .saves = true,
         .queue = Queue::MAIN});
}

// --- saving and loading ------------------------------------------------------------------

std::string ActionDirector::getStateFileName() const {
    return engine::FileUtils::getInstance()->getWritablePath() + DataDirectory::SAVE_FILE;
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
    // The model is read here, on the main thread; the disk is left to the writer's thread,
    // whose outcome comes back through `update`. A failed write leaves the previous file.
    saveStore_->save(xorCrypt(message.SerializeAsString()));
}

bool ActionDirector::loadCurrentState(AnimationBuilder* builder, DataHolder* holder) {
    // By its absolute path alone: never a file of the same name along the asset search paths.
    const std::optional<std::string> bytes = saveStore_->read();
    if (!bytes) {
        return false;  // none, or unreadable (the store moves it aside before the next save)
    }
    switch (loadState(*bytes, builder, holder)) {
        case Loaded::GAME:
            return true;
        case Loaded::UNPARSABLE:
            saveStore_->refuse("it does not parse, scrambled with this device's id");
            return false;
        case Loaded::NOT_A_SAVE:
            saveStore_->refuse("it lacks parts every save of this game has");
            return false;
    }
    return false;
}

ActionDirector::Loaded ActionDirector::loadState(const std::string& fileBytes,
                                                 AnimationBuilder* builder, DataHolder* holder) {
    GameStateMessage message;
    if (!message.ParseFromString(xorCrypt(fileBytes))) {
        return Loaded::UNPARSABLE;
    }
    // A file that parses but cannot be a save of ours (empty, cut short, another device's)
    // counts as no save too: loading it would leave an empty, unplayable board.
    if (!StateRecordGuard::isSaveOfThisGame(message)) {
        return Loaded::NOT_A_SAVE;
    }
    callActionHandlers<GameStateMessage>(builder, ActionStep::LOAD_STATE, &message, holder);
    return Loaded::GAME;
}

void ActionDirector::loadInitialState(AnimationBuilder* builder, DataHolder* holder) {
    // The counters show the power's marks from the first frame, as loading a game sets them.
    const Power* power = gameState_->getPower();
    PowerHelper::setPowerIcon(root_.get(), power->isBoosted(), power->isReduced());
    callActionHandlers(builder, ActionStep::INIT_GRID, holder);
    callActionHandlers(builder, ActionStep::COLLECT, holder);
}

void ActionDirector::update(float /*dt*/) {
    if (saveStore_->update()) {
        showSaveNotice();
    }
}

void ActionDirector::flushSaves() {
    if (saveStore_->flush()) {
        showSaveNotice();
    }
}

void ActionDirector::showSaveNotice() {
    if (SaveNoticeNode* notice = gameStateNode_->getSaveNoticeNode()) {
        notice->setNotice(saveStore_->getNotice());
    }
}

// --- the event table ---------------------------------------------------------------------
//
// One handler per row, in the table's order. A row's steps run only when its gate lets the
// event through; a refused event is dropped, not queued.

void ActionDirector::onPlayAudio(engine::EventCustom* event) {
    auto* payload = static_cast<EventData<std::string>*>(event->getUserData());
    if (!gameState_->isAudioEnabled() || !payload) {
        return;
    }
    const std::string& name = payload->getValue();
    (AudioEffect::isGameSound(name) ? gameAudio_ : interfaceAudio_)->play(name);
}

void ActionDirector::onTutorialAction(engine::EventCustom*) {
    const bool ran = run({.idle = Queue::MAIN,
                          .animation = {AnimationStep::TUTORIAL_APPEAR},
                          .steps = {ActionStep::TUTORIAL_SCREEN},
                          .saves = true,
                          .queue = Queue::MAIN});
    // The tap has dismissed its screen already. Dropped while the board plays, it would
    // leave nothing to tap and, over an explanation screen, no swipe taken: the screen
    // comes back instead, and the next tap goes on.
    if (!ran) {
        if (TutorialNode* tutorial = gameStateNode_->getTutorialNode()) {
            tutorial->runTutorialRestoreAction();
        }
    }
}

void ActionDirector::onGameStep(engine::EventCustom* event) {
    auto* payload = static_cast<EventData<engine::Vec2>*>(event->getUserData());
    if (!payload) {
        return;  // no swipe vector, no swipe
    }
    engine::Vec2 swipe = payload->getValue();
    run({.idle = Queue::MAIN,
         .boardStates = {BOARD_PLAY},
         .panelsAtRest = true,  // a blocked board opens its panel
         .animation = {AnimationStep::TUTORIAL_SWIPE,     AnimationStep::CRYSTALS_MOVE,
                       AnimationStep::CRYSTALS_MERGE,     AnimationStep::FAME_UPDATE,
                       AnimationStep::WIN_CRYSTAL_APPEAR, AnimationStep::FAME_CLEAR,
                       AnimationStep::WIN_CRYSTAL_RISE,   AnimationStep::CONGRATULATION_APPEAR,
                       AnimationStep::FIREWORK,           AnimationStep::CONGRATULATION_DISAPPEAR,
                       AnimationStep::SHOW_PROGRESS,      AnimationStep::LEVEL_COMPLETE,
                       AnimationStep::WIN_POWER,          AnimationStep::BONUS_PROGRESS,
                       AnimationStep::PROGRESS_HOLD,      AnimationStep::SHOW_GAME,
                       AnimationStep::START_DELAY,        AnimationStep::BOARD_APPEAR,
                       AnimationStep::NEW_CRYSTAL_DELAY,  AnimationStep::NEW_CRYSTAL_APPEAR,
                       AnimationStep::DEAD_END_OPEN,      AnimationStep::TUTORIAL_APPEAR},
         .steps =
             [&swipe](const StepCaller& call) {
                 // A refused move ends the request unsaved; its animation still plays, since
                 // the tutorial may have added a hint.
                 if (!call(ActionStep::MOVE_GRID, &swipe)) {
                     return false;
                 }
                 call(ActionStep::UPDATE_FAME);
                 if (call(ActionStep::CHECK_WIN)) {
                     call(ActionStep::CLEAR_GRID);
                     call(ActionStep::INIT_GRID);
                     call(ActionStep::CHECK_LEVEL);
                 } else {
                     call(ActionStep::CHECK_COMPLIMENT);
                     call(ActionStep::ADD_CRYSTAL);
                     call(ActionStep::CHECK_DEAD_END);
                 }
                 call(ActionStep::COLLECT);
                 return true;
             },
         .saves = true,
         .queue = Queue::MAIN});
}

void ActionDirector::onSelectCrystal(engine::EventCustom* event) {
    auto* node = static_cast<CrystalNode*>(event->getUserData());
    run({.idle = Queue::MAIN,
         .boardStates = {BOARD_CHOOSING},
         .animation = {AnimationStep::TARGETS_MARK, AnimationStep::ADVICE_DISAPPEAR,
                       AnimationStep::REMOVE_FIRST, AnimationStep::REMOVE_SECOND,
                       AnimationStep::REMOVE_THIRD, AnimationStep::TARGETS_CLEAR,
                       AnimationStep::FAME_UPDATE, AnimationStep::BONUS_PROGRESS},
         .steps =
             [node](const StepCaller& call) {
                 if (!call(ActionStep::SELECT_CRYSTAL, node)) {
                     return false;
                 }
                 call(ActionStep::UPDATE_FAME);
                 call(ActionStep::COLLECT);
                 return true;
             },
         .saves = true,
         .queue = Queue::MAIN});
}

void ActionDirector::onBestCrystal(engine::EventCustom*) {
    run({.idle = Queue::MAIN,
         .panelsAtRest = true,
         .animation = {AnimationStep::BONUS_MODAL_CLOSE, AnimationStep::MODAL_CHANGE,
                       AnimationStep::TARGETS_MARK, AnimationStep::REMOVE_FIRST,
                       AnimationStep::TARGETS_CLEAR, AnimationStep::FAME_UPDATE,
                       AnimationStep::BONUS_PROGRESS},
         .steps = {{ActionStep::REMOVE_BEST,
                    gameState_->getDeadEnd()->getBonus(DeadEnd::REMOVE_BEST)},
                   ActionStep::UPDATE_FAME,
                   ActionStep::COLLECT},
         .saves = true,
         .queue = Queue::MAIN});
}

void ActionDirector::onRandomCrystal(engine::EventCustom*) {
    run({.idle = Queue::MAIN,
         .panelsAtRest = true,
         .animation = {AnimationStep::BONUS_MODAL_CLOSE, AnimationStep::MODAL_CHANGE,
                       AnimationStep::TARGETS_MARK, AnimationStep::REMOVE_FIRST,
                       AnimationStep::REMOVE_SECOND, AnimationStep::REMOVE_THIRD,
                       AnimationStep::TARGETS_CLEAR, AnimationStep::FAME_UPDATE,
                       AnimationStep::BONUS_PROGRESS},
         .steps = {{ActionStep::REMOVE_RANDOM,
                    gameState_->getDeadEnd()->getBonus(DeadEnd::REMOVE_RANDOM)},
                   ActionStep::UPDATE_FAME,
                   ActionStep::COLLECT},
         .saves = true,
         .queue = Queue::MAIN});
}

void ActionDirector::onChoiceCrystal(engine::EventCustom*) {
    run({.idle = Queue::MAIN,
         .panelsAtRest = true,
         .animation = {AnimationStep::MODAL_CHANGE, AnimationStep::BONUS_MODAL_CLOSE,
                       AnimationStep::ADVICE_APPEAR},
         .steps = {{ActionStep::REMOVE_CHOICE,
                    gameState_->getDeadEnd()->getBonus(DeadEnd::REMOVE_CHOICE)}},
         .queue = Queue::MAIN});
}

void ActionDirector::onCheat(engine::EventCustom*) {
    run({.idle = Queue::MAIN,
         .boardStates = {BOARD_PLAY},
         .panelsAtRest = true,
         .animation = {AnimationStep::MODAL_CHANGE},
         .steps = {ActionStep::HANDLE_CHEAT},
         .queue = Queue::MAIN});
}

// The three apply buttons of the thriftbox and of the master differ only in the bonus.
void ActionDirector::runBonusEventAction(Bonus* bonus, int stepId) {
    run({.idle = Queue::MAIN,
         .panelsAtRest = true,
         .animation = {AnimationStep::MODAL_CHANGE, AnimationStep::POWER_UPDATE,
                       AnimationStep::BONUS_PROGRESS},
         .steps = {{stepId, bonus}, ActionStep::COLLECT},
         .saves = true,
         .queue = Queue::MAIN});
}

void ActionDirector::onCheat50(engine::EventCustom*) {
    runBonusEventAction(gameState_->getCheatBonusGroup()->getBonus(CheatBonusGroup::CHEAT_1),
                        ActionStep::CHEAT_EVENT);
}

void ActionDirector::onCheat250(engine::EventCustom*) {
    runBonusEventAction(gameState_->getCheatBonusGroup()->getBonus(CheatBonusGroup::CHEAT_2),
                        ActionStep::CHEAT_EVENT);
}

void ActionDirector::onCheat500(engine::EventCustom*) {
    runBonusEventAction(gameState_->getCheatBonusGroup()->getBonus(CheatBonusGroup::CHEAT_3),
                        ActionStep::CHEAT_EVENT);
}

void ActionDirector::onUpgrade(engine::EventCustom*) {
    run({.idle = Queue::MAIN,
         .boardStates = {BOARD_PLAY},
         .panelsAtRest = true,
         .animation = {AnimationStep::MODAL_CHANGE},
         .steps = {ActionStep::HANDLE_UPGRADE},
         .queue = Queue::MAIN});
}

void ActionDirector::onUpgrade1(engine::EventCustom*) {
    runBonusEventAction(gameState_->getUpgradeBonusGroup()->getBonus(UpgradeBonusGroup::UPGRADE_1),
                        ActionStep::UPGRADE_EVENT);
}

void ActionDirector::onUpgrade2(engine::EventCustom*) {
    runBonusEventAction(gameState_->getUpgradeBonusGroup()->getBonus(UpgradeBonusGroup::UPGRADE_2),
                        ActionStep::UPGRADE_EVENT);
}

void ActionDirector::onUpgrade3(engine::EventCustom*) {
    runBonusEventAction(gameState_->getUpgradeBonusGroup()->getBonus(UpgradeBonusGroup::UPGRADE_3),
                        ActionStep::UPGRADE_EVENT);
}

void ActionDirector::onFameMoveLeft(engine::EventCustom*) {
    int offset = +1;
    run({.idle = Queue::MAIN,
         .animation = {AnimationStep::FAME_UPDATE},
         .steps = {{ActionStep::MOVE_FAME, &offset}},
         .queue = Queue::MAIN});
}

void ActionDirector::onFameMoveRight(engine::EventCustom*) {
    int offset = -1;
    run({.idle = Queue::MAIN,
         .animation = {AnimationStep::FAME_UPDATE},
         .steps = {{ActionStep::MOVE_FAME, &offset}},
         .queue = Queue::MAIN});
}

void ActionDirector::onMiravel(engine::EventCustom*) {
    run({.idle = Queue::MAIN,
         .boardStates = {BOARD_PLAY, BOARD_PROGRESS},
         .animation = {AnimationStep::VIEW_SWITCH},
         .steps = {ActionStep::HANDLE_MIRAVEL},
         .queue = Queue::MAIN});
}

// The three menu buttons differ only in the panel they open.
void ActionDirector::openModalAction(ModalNode* modal) {
    run({.idle = Queue::MODAL,
         .panelsAtRest = true,
         .animation = {AnimationStep::PAUSE_GAME, AnimationStep::MODAL_CHANGE},
         .pausesBoard = true,
         .steps = {{ActionStep::OPEN_MODAL, modal}},
         .saves = true,
         .queue = Queue::MODAL});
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
    run({.idle = Queue::MODAL,
         .panelsAtRest = true,
         .animation = {AnimationStep::MODAL_CHANGE, AnimationStep::RESUME_GAME},
         .steps = {ActionStep::CLOSE_MODAL},
         .resumesBoard = true,
         .saves = true,
         .queue = Queue::MODAL});
}

void ActionDirector::onModalUpdate(engine::EventCustom* event) {
    run({.steps = {{ActionStep::UPDATE_MODAL, static_cast<ModalNode*>(event->getUserData())}}});
}

void ActionDirector::onRemoveRunningAction(engine::EventCustom*) {
    mainQueue_->stopCurrentAction();
}

void ActionDirector::onFacebookInviteInit(engine::EventCustom*) {
    run({.idle = Queue::MAIN, .steps = {ActionStep::INIT_INVITE}, .queue = Queue::MAIN});
}

void ActionDirector::onFacebookInviteComplete(engine::EventCustom*) {
    run({.steps = {ActionStep::COMPLETE_INVITE}, .queue = Queue::MAIN});
}

void ActionDirector::onFacebookInviteFail(engine::EventCustom* event) {
    auto* payload = static_cast<EventData<int>*>(event->getUserData());
    int code = payload ? payload->getValue() : 0;
    run({.steps = {{ActionStep::FAIL_INVITE, &code}}, .queue = Queue::MAIN});
}

void ActionDirector::onGameServiceSignChanged(engine::EventCustom*) {
    run({.steps = {ActionStep::COMPLETE_GAME_SERVICE_SIGN}, .queue = Queue::MODAL});
}

void ActionDirector::onGameServiceSignIn(engine::EventCustom*) {
    run({.idle = Queue::MODAL, .steps = {ActionStep::GAME_SERVICE_SIGN_IN}, .queue = Queue::MODAL});
}

void ActionDirector::onGameServiceSignOut(engine::EventCustom*) {
    run({.idle = Queue::MODAL,
         .steps = {ActionStep::GAME_SERVICE_SIGN_OUT},
         .queue = Queue::MODAL});
}

void ActionDirector::onAchievement(engine::EventCustom*) {
    run({.idle = Queue::MODAL, .steps = {ActionStep::OPEN_ACHIEVEMENTS}, .queue = Queue::MODAL});
}

void ActionDirector::onMiravelLeaderboard(engine::EventCustom* event) {
    run({.idle = Queue::MODAL,
         .steps =
             [event](const StepCaller& call) {
                 // The leaderboard strategy picks its board by the event's name.
                 call.getHolder()->setObjectData(DataKey::LEADERBOARD_EVENT, event);
                 call(ActionStep::OPEN_LEADERBOARD);
                 return true;
             },
         .queue = Queue::MODAL});
}

void ActionDirector::onSwitchAudio(engine::EventCustom*) {
    run({.idle = Queue::MODAL,
         .animation = {AnimationStep::MODAL_CHANGE},
         .steps = {ActionStep::SWITCH_AUDIO},
         .saves = true,
         .queue = Queue::MODAL});
}

void ActionDirector::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) {
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK) {
        return;
    }
    // A key that opens the menu over the board pauses it; closing the last panel resumes it.
    // While panels still slide the key is dropped, like any event that fails its gate.
    const bool ran = run({.idle = Queue::MODAL,
                          .panelsAtRest = true,
                          .animation = {AnimationStep::ADVICE_DISAPPEAR,
                                        AnimationStep::TARGETS_CLEAR, AnimationStep::PAUSE_GAME,
                                        AnimationStep::MODAL_CHANGE, AnimationStep::RESUME_GAME},
                          .pausesBoard = true,
                          .steps = {{ActionStep::HANDLE_BACK, modalStack_->getCurrentModal()}},
                          .resumesBoard = true,
                          .saves = true,
                          .queue = Queue::MODAL});
    if (ran && event) {
        event->stopPropagation();  // the back key is ours: no other listener sees it
    }
}
