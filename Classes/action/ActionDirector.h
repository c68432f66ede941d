#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "action/ActionStepHandler.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventCustom;
class EventListenerKeyboard;
}  // namespace engine

class ActionQueueNode;
class AnimationBuilder;
class AudioContext;
class Bonus;
class DataHolder;
class GameState;
class GameStateNode;
class ModalNode;
class ModalStack;
class RootNode;
class SaveStore;

/// The one place where input becomes game behaviour.
///
/// Every accepted event opens a request: a fresh data holder and animation builder, the
/// animation steps of the event declared in play order, numbered action steps called in a
/// fixed order (each an ordered chain of strategies), a save when the event is a saving one,
/// and the built animation handed to the main queue (board) or the modal queue (panels).
/// Everything but the animation happens synchronously inside the event callback, so the model
/// is always ahead of the screen. Events that fail their gate are dropped, not queued.
///
/// Each handler is its row of the event table: one `Request` value (gate, animation steps,
/// action steps, save, queue) handed to `run`, which does the sequence above for every row.
///
/// Children: the two queues, the two audio contexts, and one step container per action step
/// id (a plain node tagged with the id, local order 1, holding that step's handlers).
class ActionDirector : public engine::Node {
public:
    static ActionDirector* create(RootNode* root);
    ~ActionDirector() override;

    bool init(RootNode* root);

    /// Adds a handler to the container of `stepId` (made on first use) with the given local
    /// order. Handlers of one step are called in the order they were added.
    void registerStepHandler(engine::Node* handler, int stepId, int order);

    /// Walks the step's handlers that take subjects of type T; the first one that answers
    /// false ends the walk with false. A step without handlers answers false.
    template <typename T>
    bool callActionHandlers(AnimationBuilder* builder, int stepId, T* subject, DataHolder* holder);
    bool callActionHandlers(AnimationBuilder* builder, int stepId, DataHolder* holder);

    /// True when the queue plays nothing (a paused queue that holds a group is busy).
    bool canRunActions(ActionQueueNode* queue) const;

    /// What became of loading a save's bytes.
    enum class Loaded {
        GAME,        // the game stands as the save left it
        UNPARSABLE,  // the bytes do not parse, scrambled with this device's id
        NOT_A_SAVE,  // they parse, but lack parts every save of this game has
    };
    /// Loads the game from the save file's bytes (still scrambled) through the load step's
    /// strategies, adding the resumed game's animation to `builder`; the game state must be
    /// fresh. Anything but `GAME` leaves the game state as it was.
    Loaded loadState(const std::string& fileBytes, AnimationBuilder* builder, DataHolder* holder);
    /// Writes the game state to the save file, through the save step's strategies: the
    /// message is built and scrambled at once, the file written on the writer's thread.
    void saveCurrentState(DataHolder* holder);
    /// Waits until every save asked for so far is on disk (or failed), and shows what became
    /// of them at once instead of on the next frame (quitting, dumps, tests).
    void flushSaves();
    /// The save file on disk, and whether saving works.
    SaveStore* getSaveStore() const { return saveStore_.get(); }
    /// XORs every byte with the device id, cycling through it; the same call undoes it.
    /// Binary safe. An empty device id leaves the bytes as they are.
    std::string xorCrypt(const std::string& in) const;

    ActionQueueNode* getMainQueue() const { return mainQueue_; }
    ActionQueueNode* getModalQueue() const { return modalQueue_; }

    void onEnter() override;
    void onExit() override;
    /// Takes what became of the saves written meanwhile and shows it on the save notice.
    void update(float dt) override;
    /// Draws nothing, and neither do its children (queues, audio contexts, step handlers,
    /// some two hundred nodes): a frame does not walk them.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               std::uint32_t parentFlags) override {}

private:
    using engine::Node::init;

    /// The queue a request waits for or plays on.
    enum class Queue { NONE, MAIN, MODAL };
    // The shape of a request, defined with `run`.
    class StepCaller;
    class Steps;
    struct Request;

    /// Runs one request, when its gate lets it through (the answer).
    bool run(const Request& request);
    bool passesGate(const Request& request) const;
    ActionQueueNode* getQueue(Queue queue) const;
    void runActions(ActionQueueNode* queue, AnimationBuilder* builder);
    /// The board screen's pause action at `PAUSE_GAME`, and the game sounds pause at once.
    void pauseBoard(AnimationBuilder* builder);
    /// The board screen's resume action at `RESUME_GAME`, and the game sounds resume at once.
    void resumeBoard(AnimationBuilder* builder);

    void registerListener(const std::string& eventName,
                          void (ActionDirector::*handler)(engine::EventCustom*));
    void runStartUpRequest();
    bool loadCurrentState(AnimationBuilder* builder, DataHolder* holder);
    void loadInitialState(AnimationBuilder* builder, DataHolder* holder);
    std::string getStateFileName() const;
    void showSaveNotice();

    // The event table: one handler per accepted event name, in the table's order.
    void onPlayAudio(engine::EventCustom* event);
    void onTutorialAction(engine::EventCustom* event);
    void onGameStep(engine::EventCustom* event);
    void onSelectCrystal(engine::EventCustom* event);
    void onBestCrystal(engine::EventCustom* event);
    void onRandomCrystal(engine::EventCustom* event);
    void onChoiceCrystal(engine::EventCustom* event);
    void onCheat(engine::EventCustom* event);
    void runBonusEventAction(Bonus* bonus, int stepId);
    void onCheat50(engine::EventCustom* event);
    void onCheat250(engine::EventCustom* event);
    void onCheat500(engine::EventCustom* event);
    void onUpgrade(engine::EventCustom* event);
    void onUpgrade1(engine::EventCustom* event);
    void onUpgrade2(engine::EventCustom* event);
    void onUpgrade3(engine::EventCustom* event);
    void onFameMoveLeft(engine::EventCustom* event);
    void onFameMoveRight(engine::EventCustom* event);
    void onMiravel(engine::EventCustom* event);
    void openModalAction(ModalNode* modal);
    void onMenuStatistic(engine::EventCustom* event);
    void onMenuInfo(engine::EventCustom* event);
    void onMenuGameService(engine::EventCustom* event);
    void onModalClose(engine::EventCustom* event);
    void onModalUpdate(engine::EventCustom* event);
    void onRemoveRunningAction(engine::EventCustom* event);
    void onFacebookInviteInit(engine::EventCustom* event);
    void onFacebookInviteComplete(engine::EventCustom* event);
    void onFacebookInviteFail(engine::EventCustom* event);
    void onGameServiceSignChanged(engine::EventCustom* event);
    void onGameServiceSignIn(engine::EventCustom* event);
    void onGameServiceSignOut(engine::EventCustom* event);
    void onAchievement(engine::EventCustom* event);
    void onMiravelLeaderboard(engine::EventCustom* event);
    void onSwitchAudio(engine::EventCustom* event);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    ActionQueueNode* mainQueue_ = nullptr;    // child
    ActionQueueNode* modalQueue_ = nullptr;   // child
    AudioContext* gameAudio_ = nullptr;       // child
    AudioContext* interfaceAudio_ = nullptr;  // child
    engine::RefPtr<RootNode> root_;
    engine::RefPtr<GameState> gameState_;
    engine::RefPtr<GameStateNode> gameStateNode_;
    engine::RefPtr<ModalStack> modalStack_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    /// Between a pause and its resume: every pause is undone once, and only a pause.
    bool boardPaused_ = false;
    std::vector<engine::RefPtr<engine::EventListener>> customListeners_;
    std::unique_ptr<SaveStore> saveStore_;
};

template <typename T>
bool ActionDirector::callActionHandlers(AnimationBuilder* builder, int stepId, T* subject,
                                        DataHolder* holder) {
    engine::Node* container = getChildByTag(stepId);
    if (!container) {
        return false;
    }
    std::vector<engine::RefPtr<engine::Node>> handlers(container->getChildren().begin(),
                                                       container->getChildren().end());
    for (const auto& child : handlers) {
        auto* handler = dynamic_cast<ActionStepHandler<T>*>(child.get());
        if (handler && !handler->handleStep(builder, subject, holder)) {
            return false;
        }
    }
    return true;
}
