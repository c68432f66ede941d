/*
 * Covers the screen with a coloured layer whose opacity rises and falls with the transition's
 * progress, and swaps the scene drawn beneath it at the halfway point. Initialisation must succeed
 * before progress is reported, because each step writes to the layer.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return Create::object<TransitionFade>(&TransitionFade::initWithDuration, duration, scene,
                                          color);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) {
        return false;
    }
    // The whole frame fades, margins beside a fitted design included.
    const Rect world = Director::getInstance()->getWorldRect();
    layer_ = LayerColor::create(color, world.size);
    if (!layer_) {
        return false;
    }
    layer_->setPosition(world.origin);
    // Starts clear, matching the cover of 0 that progress 0 gives.
    layer_->setOpacity(0);
    // Above the scenes, which the transition draws as its own content.
    addChild(layer_, 1);
    return true;
}

void TransitionFade::updateTransition(float progress) {
    const bool secondHalf = progress >= 0.5f;
    setShowInScene(secondHalf);
    // Both halves meet at full cover, which hides the swap: progress 0.25 gives 0.5, 0.5 gives 1
    // and 0.75 gives 0.5 again.
    const float cover = secondHalf ? (1.0f - progress) * 2.0f : progress * 2.0f;
    const float clamped = cover < 0.0f ? 0.0f : (cover > 1.0f ? 1.0f : cover);
    // Rounds to nearest, so a cover of 0.5 becomes 128; the clamp above keeps the value within a
    // byte.
    layer_->setOpacity(static_cast<std::uint8_t>(std::lround(clamped * 255.0f)));
}

}  // namespace engine
