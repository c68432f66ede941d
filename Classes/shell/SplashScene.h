#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "shell/StartUpLoader.h"

class MainScene;

/// The first scene: the splash picture, on screen from the first frame while the main scene
/// is made ready, then faded over to the main scene.
///
/// Headless, the main scene is built on the splash's first frame and the fade starts on the
/// next one, however long the build took. Where frames are drawn for real, the splash stays
/// while its `StartUpLoader` decodes and uploads the art and the sounds, builds the main scene
/// once the sheets are in, and hands over only when nothing is left to load: the window shows
/// the splash at once instead of black, and no frame of the fade or the board waits for a file.
/// Its frames go on in the fade's first half, which still shows it, until the renderer is
/// ready for every kind of draw the board makes.
/// The first frame shows the splash alone (the scene is built on a later one, however early
/// the sheets are in). The loader may have been started before the window opened (see
/// `AppDelegate`); the splash then takes it over, with its own picture decoded already.
class SplashScene : public engine::Scene {
public:
    static constexpr float FADE_DURATION = 0.5f;

    /// With `loader` null, the splash starts its own where frames are drawn for real.
    static SplashScene* create(std::unique_ptr<StartUpLoader> loader = nullptr);
    /// Hands the texture key its last part: no sheet, the splash's first, can be read before.
    static void handOverLastKeyPart();
    ~SplashScene() override;

    bool init() override;
    void onEnter() override;

    /// The loader at work (null headless, and once the kinds of draw are prepared after the
    /// hand-over).
    StartUpLoader* getLoader() const { return loader_.get(); }
    /// The main scene, once built (before the hand-over, only where a loader works).
    MainScene* getMainScene() const { return main_.get(); }

private:
    /// One splash frame's tick: the next step towards the hand-over.
    void onFrame();
    void showMainScene();

    std::unique_ptr<StartUpLoader> loader_;
    engine::RefPtr<MainScene> main_;
    std::string pictureTexture_;  // the splash picture's key in the texture cache
    bool firstFrameShown_ = false;
    bool handedOver_ = false;  // the fade runs; the loader prepares the kinds of draw
};
