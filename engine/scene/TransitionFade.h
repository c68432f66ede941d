#pragma once

#include "engine/math/Color3B.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

/// Fades through a colour (black by default): for the first half of the time the outgoing
/// scene is shown under a layer that fades in, for the second half the incoming scene under
/// the layer fading out.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    /// The layer drawn over the scenes; its opacity follows the fade.
    Node* getFadeLayer() const { return layer_; }

protected:
    TransitionFade() = default;
    friend class Create;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void updateTransition(float progress) override;

private:
    Node* layer_ = nullptr;  // a child
};

}  // namespace engine
