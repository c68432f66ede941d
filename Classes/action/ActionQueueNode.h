#pragma once

#include <deque>

#include "action/ActionList.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Node.h"

/// Plays timed actions strictly one after another and queues what arrives while it is busy.
///
/// The playing action runs on a child "runner" node, so pausing the queue pauses only what
/// it plays. A pausable queue stands still between `EventType::GAME_PAUSE` and
/// `EventType::GAME_RESUME` (while a panel is open) and keeps counting as busy meanwhile, so
/// the director goes on refusing board input. The board widgets that animate on their own
/// derive from it.
class ActionQueueNode : public engine::Node {
public:
    static constexpr float SKIP_PAUSE = 0.5f;

    static ActionQueueNode* create(bool pausable = true);
    /// Stops what the runner plays: the runner may outlive the queue (the action manager
    /// holds it while it has actions), and its closing call must never reach a dead queue.
    ~ActionQueueNode() override;

    bool init() override;

    /// Starts the action now when idle, otherwise appends it to the pending list.
    void runOrQueueAction(engine::FiniteTimeAction* action);
    /// Appends all in order; when idle, starts the first.
    void runOrQueueActions(const ActionList& actions);
    /// Whether the runner plays something, also while paused.
    bool hasRunningActions() const;
    /// Cuts the playing action short where it stands (its remaining parts never play) and
    /// plays a 0.5 s pause before the next pending action.
    void stopCurrentAction();
    /// An instant action that, when played by any sequence anywhere, hands the given action
    /// to this queue and drops its own hold on it: the widget animates without holding up
    /// the group that handed it over. The queue must outlive the returned action's playing.
    engine::FiniteTimeAction* initBackgroundAction(engine::FiniteTimeAction* action);

    bool isPausable() const { return pausable_; }
    std::size_t getPendingCount() const { return pending_.size(); }

    void onEnter() override;
    void onExit() override;

protected:
    ActionQueueNode() = default;
    friend class engine::Create;

    void setPausable(bool pausable) { pausable_ = pausable; }

private:
    void start(engine::FiniteTimeAction* action);
    void startNext();
    void addPauseListeners();
    void removePauseListeners();

    std::deque<engine::RefPtr<engine::FiniteTimeAction>> pending_;
    engine::RefPtr<engine::Node> runner_;
    bool pausable_ = true;
    bool playing_ = false;
    engine::RefPtr<engine::EventListenerCustom> pauseListener_;
    engine::RefPtr<engine::EventListenerCustom> resumeListener_;
};
