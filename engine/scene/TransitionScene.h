#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A scene that runs between two scenes for a while, then hands over to the incoming one.
///
/// Order of hooks: when the transition starts, the outgoing scene gets
/// `onExitTransitionDidStart` and the incoming one `onEnter`; both scenes keep running (their
/// actions and schedules tick) while the transition lasts. When the time is up the transition
/// asks the director to run the incoming scene; at that next frame the outgoing scene gets
/// `onExit` (and `cleanup`) and the incoming one `onEnterTransitionDidFinish`. Touches and
/// keys that begin during a transition are dropped; custom events still flow. A transition
/// replaced before it hands over (by a scene or another transition) exits both its scenes.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;

    Scene* getInScene() const { return inScene_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    /// True once the time is up and the incoming scene was handed to the director.
    bool isFinished() const { return finished_; }
    /// True while the incoming scene is the one drawn.
    bool isShowingInScene() const { return showInScene_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

protected:
    TransitionScene() = default;
    friend class Create;
    /// Takes the director's running scene as the outgoing one; fails without an incoming scene.
    bool initWithDuration(float duration, Scene* scene);
    /// Shows the state at progress 0…1; the base transition cuts over at the end.
    virtual void updateTransition(float progress);
    void setShowInScene(bool show) { showInScene_ = show; }

private:
    void finish();
    /// True once the director runs the incoming scene (the normal end).
    bool handedOver() const;

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    bool showInScene_ = false;
};

}  // namespace engine
