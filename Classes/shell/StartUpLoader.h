#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLoader.h"
#include "engine/scene/Node.h"

class MainScene;

/// What the splash makes ready before it hands over to the board, so that no later frame
/// waits for a file to be decoded, a texture to be uploaded or a shader to be readied.
///
/// Made where frames are drawn for real, by the application while the window opens or else
/// by the splash (headless, nothing is ever decoded or uploaded, and the splash hands over on
/// its first frame as it always did); the texture key, the art's bucket and its content scale
/// must be set before. At once, the splash's picture (first, for the first frame), the
/// textures of the main and gem sheets, the gems' normal map, the tutorial's strips and the
/// fonts' pages are decoded on worker threads, and every sound by the audio engine's own
/// thread. Once the sheets are in, the splash builds the board scene; whatever further
/// textures that scene made (fonts, backgrounds) are decoded too, and every decoded texture
/// is uploaded. The board may be shown once it is built, every texture is up and every sound
/// decoded (`advance`). The renderer is then made ready for each kind of draw the game makes
/// (`Renderer::prepareDraw`: plain, tiled, additive, opaque, lit and grey, on screen and into
/// the grey-out's capture), so that the first gem, burst or panel costs the driver nothing
/// new (`prepareDraws`): while the board waits for its sounds, and otherwise in the fade's
/// first half, whose frames still show the splash alone, so the hand-over does not wait for
/// it and the board's first frame finds it done. Each splash frame does as much as fits in
/// FRAME_BUDGET of main-thread time (one step at least; the frame that builds the scene
/// counts the build in its budget and goes on with what is left of it): the splash keeps its
/// frame rate and hands over as soon as the work is done, not after a fixed number of frames.
/// A file that cannot be read or decoded holds nothing up: the splash hands over all the
/// same, and the file is reported where the game draws it.
class StartUpLoader {
public:
    /// Seconds on a steady clock.
    using Clock = std::function<double()>;

    /// The main-thread time a splash frame may spend uploading and preparing, in seconds:
    /// half a 60 Hz frame, the splash itself costs little to draw.
    static constexpr double FRAME_BUDGET = 0.008;

    /// Starts the decodes and the sound preloads; `clock` measures the frames' budget (the
    /// steady clock when empty). Needs no view, renderer or GL context yet.
    explicit StartUpLoader(Clock clock = {});

    /// Hands the decodes finished so far to the texture cache.
    void collect();
    /// Collects the decodes finished so far; true once the sheets the board scene is made of
    /// are in the texture cache, so building it reads no texture file.
    bool canBuildScene();
    /// The board scene is built: the textures it made that still need decoding are queued,
    /// and its kinds of draw are noted for preparing.
    void sceneBuilt(MainScene* scene);
    /// A reading of the clock the frames' budget is measured on.
    double now() const { return clock_(); }
    /// The splash frame's share of the work before the hand-over: collects decodes and
    /// uploads textures, and once they are all up and only sounds are still being decoded,
    /// prepares kinds of draw meanwhile; while FRAME_BUDGET lasts, counted from `frameStart`
    /// (a reading of `now` where the frame's start-up work began) or else from this call. One
    /// step at least, so the splash moves on however slow the machine; but a frame that did
    /// start-up work before (`frameStart` given) and has no budget left takes none: that work
    /// was its step. True once the board may be shown (after `sceneBuilt`): every texture up
    /// and every sound decoded; the kinds of draw may still be left to `prepareDraws`.
    bool advance(std::optional<double> frameStart = std::nullopt);
    /// A frame's share of the kinds of draw still to prepare (one at least, more while
    /// FRAME_BUDGET lasts); the splash calls it in the fade's first half, once `advance` let
    /// it hand over. True once none is left.
    bool prepareDraws();
    /// The kinds of draw not prepared yet (known once the scene is built).
    std::size_t getDrawKindsLeft() const { return drawKinds_.size(); }

    /// Waits for the worker threads (texture decodes and sound preloads) to finish what they
    /// have: tests step the splash's frames without depending on the threads' speed.
    void waitForWorkers();

    /// The texture files decoded ahead, before the scene is built (full paths).
    const std::vector<std::string>& getTexturesDecodedAhead() const { return aheadTextures_; }

private:
    /// One kind of draw to prepare the renderer for.
    struct DrawKind {
        engine::RefPtr<engine::Texture2D> texture;
        engine::RefPtr<engine::GLProgramState> state;
        engine::BlendFunc blend;
    };

    void noteDrawKinds(MainScene* scene);
    /// A frame's share of the work: one step at least, then more while its budget lasts.
    struct FrameShare {
        const Clock& clock;
        double start;
        bool stepped;
        bool mayStep() const;
    };
    void prepareWithin(FrameShare& share);
    static double steadySeconds();

    engine::TextureLoader textures_;
    std::vector<std::string> aheadTextures_;
    std::string mainSheet_;                // the sheet most of the board draws from
    std::vector<DrawKind> drawKinds_;      // still to prepare, the next one last
    engine::RefPtr<engine::Node> litGem_;  // its state's callbacks read it while preparing
    bool sceneBuilt_ = false;
    Clock clock_;
};
