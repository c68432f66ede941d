#pragma once

#include "engine/scene/Scene.h"

/// The first scene: the splash picture, shown for exactly one frame before the main scene is
/// built and faded in. Building the main scene is slow; doing it on the splash's first frame
/// means the player sees the splash instead of a black window meanwhile.
class SplashScene : public engine::Scene {
public:
    static constexpr float FADE_DURATION = 0.5f;

    static SplashScene* create();
    ~SplashScene() override;

    bool init() override;
    void onEnter() override;

private:
    void showMainScene();
};
