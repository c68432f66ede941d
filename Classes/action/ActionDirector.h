#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "action/ActionStepHandler.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"
#include "engine/math/Vec2.h"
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
class CrystalNode;
class DataHolder;
class GameState;
class GameStateMessage;
class GameStateNode;
class ModalNode;
class ModalStack;
class RootNode;

/// The one place where input becomes game behaviour.
///
/// Every accepted event opens a request: a fresh data holder and animation builder, the
/// animation steps of the event declared in play order, numbered action steps called in a
/// fixed order (each an ordered chain of strategies), a save when the event is a saving one,
/// and the built animation handed to the main queue (board) or the modal queue (panels).
/// Everything but the animation happens synchronously inside the event callback, so the model
/// is always ahead of the screen. Events that fail their gate are dropped, not queued.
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
    void runMainActions(AnimationBuilder* builder);
    void runModalActions(AnimationBuilder* builder);

    void openModalAction(ModalNode* modal);
    void runBonusEventAction(Bonus* bonus, int stepId);

    void saveCurrentState(DataHolder* holder);
    bool loadCurrentState(AnimationBuilder* builder, DataHolder* holder);
    void loadInitialState(AnimationBuilder* builder, DataHolder* holder);
    std::string getStateFileName() const;
    /// XORs every byte with the device id, cycling through it; the same call undoes it.
    /// Binary safe. An empty device id leaves the bytes as they are.
    std::string xorCrypt(const std::string& in) const;

    ActionQueueNode* getMainQueue() const { return mainQueue_; }
    ActionQueueNode* getModalQueue() const { return modalQueue_; }
    AudioContext* getGameAudio() const { return gameAudio_; }
    AudioContext* getInterfaceAudio() const { return interfaceAudio_; }
    const std::vector<std::string>& getGameSounds() const { return gameSounds_; }
    const std::vector<std::string>& getInterfaceSounds() const { return interfaceSounds_; }

    void onEnter() override;
    void onExit() override;

    // Event handlers, one per accepted event name.
    void onPlayAudio(engine::EventCustom* event);
    void onTutorialAction(engine::EventCustom* event);
    void onGameStep(engine::EventCustom* event);
    void onSelectCrystal(engine::EventCustom* event);
    void onBestCrystal(engine::EventCustom* event);
    void onRandomCrystal(engine::EventCustom* event);
    void onChoiceCrystal(engine::EventCustom* event);
    void onCheat(engine::EventCustom* event);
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

private:
    using engine::Node::init;

    void registerListener(const std::string& eventName,
                          void (ActionDirector::*handler)(engine::EventCustom*));
    void runStartUpRequest();
    void runActions(ActionQueueNode* queue, AnimationBuilder* builder);
    /// A platform request: one step, no animation steps of its own, played on `queue`.
    void runPlatformStep(ActionQueueNode* queue, int stepId, DataHolder* holder = nullptr);
    /// A board request of one step that declares one animation step and does not save.
    void runBoardStep(int animationStep, int stepId);
    /// The fame strip's arrows: +1 scrolls left, −1 right.
    void moveFame(int offset);
    /// Remove-best and remove-random share this body; the builder has their steps declared.
    void runRemovalBonus(int bonusType, int stepId, AnimationBuilder* builder);
    /// The three apply buttons of one bonus group share this body.
    void runGroupBonus(int bonusType, int stepId, bool cheatGroup);
    bool isMainIdle() const;
    bool isModalIdle() const;
    bool isBoardState(int state) const;

    std::vector<std::string> gameSounds_;
    std::vector<std::string> interfaceSounds_;
    ActionQueueNode* mainQueue_ = nullptr;    // child
    ActionQueueNode* modalQueue_ = nullptr;   // child
    AudioContext* gameAudio_ = nullptr;       // child
    AudioContext* interfaceAudio_ = nullptr;  // child
    engine::RefPtr<RootNode> root_;
    engine::RefPtr<GameState> gameState_;
    engine::RefPtr<GameStateNode> gameStateNode_;
    engine::RefPtr<ModalStack> modalStack_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    std::vector<engine::RefPtr<engine::EventListener>> customListeners_;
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
