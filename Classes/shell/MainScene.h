#pragma once

#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class EventListenerKeyboard;
}  // namespace engine

class ActionDirector;
class ModalStack;
class RootNode;

/// The game's scene for the rest of the process: loads the sheets, holds the platform
/// bridge, the scene root and the action director with every strategy wired in, and turns
/// the swipe keys (arrows, WASD, hjkl, a controller's d-pad and stick) into swipes.
class MainScene : public engine::Scene {
public:
    /// Length of the swipe an arrow key stands for, in design units.
    static constexpr float KEY_SWIPE_LENGTH = 100.0f;
    /// The board screen's layout, in design units from the visible origin; the backdrop
    /// fills whatever the window shows beyond it.
    static constexpr engine::Size LAYOUT_SIZE{450.0f, 800.0f};

    static MainScene* create();
    ~MainScene() override;

    bool init() override;

    /// Registers the panels with the modal stack, every one hidden at its resting place.
    static void initModalStack(ModalStack* stack);

    /// The swipe a key stands for: arrows and a controller's d-pad their way, W A S D and
    /// the h j k l of vi as left/down/up/right; nothing for any other key.
    static std::optional<engine::Vec2> swipeForKey(engine::EventKeyboard::KeyCode code);

    RootNode* getRootNode() const { return root_; }
    ActionDirector* getActionDirector() const { return actionDirector_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    void onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event* event);

    RootNode* root_ = nullptr;                  // child
    ActionDirector* actionDirector_ = nullptr;  // child
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    bool initCompleted_ = false;
};
