#pragma once

#include <cstddef>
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
/// waits for a file to be decoded or a texture to be uploaded.
///
/// Made by the splash where frames are drawn for real (headless, nothing is ever decoded or
/// uploaded, and the splash hands over on its first frame as it always did). At once, the
/// textures of the main and gem sheets, the gems' normal map, the tutorial's strips and the
/// fonts' pages are decoded on worker threads, and every sound by the audio engine's own
/// thread. Once the sheets are in, the splash builds the board scene; whatever further
/// textures that scene made (fonts, backgrounds) are decoded too, and every decoded texture
/// is uploaded, a few a frame. Then the renderer is made ready for each kind of draw the game
/// makes (`Renderer::prepareDraw`: plain, tiled, additive, opaque, lit and grey, on screen and
/// into the grey-out's capture), one kind a frame, so that the first gem, burst or panel costs
/// the driver nothing new. The board is ready when nothing is left to decode, upload, prepare
/// or preload. A file that cannot be read or decoded holds nothing up: the splash hands over
/// all the same, and the file is reported where the game draws it.
class StartUpLoader {
public:
    /// Uploads per splash frame: each copies a whole sheet into the driver.
    static constexpr std::size_t UPLOADS_PER_FRAME = 2;

    /// Starts the decodes and the sound preloads.
    StartUpLoader();

    /// Collects the decodes finished so far; true once the sheets the board scene is made of
    /// are in the texture cache, so building it reads no texture file.
    bool canBuildScene();
    /// The board scene is built: the textures it made that still need decoding are queued,
    /// and its kinds of draw are noted for preparing.
    void sceneBuilt(MainScene* scene);
    /// The splash frame's share of the work: collects decodes, uploads up to
    /// UPLOADS_PER_FRAME textures, and once all are up prepares one kind of draw. True once
    /// everything is ready (after `sceneBuilt`).
    bool advance();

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

    engine::TextureLoader textures_;
    std::vector<std::string> aheadTextures_;
    std::vector<DrawKind> drawKinds_;      // still to prepare, the next one last
    engine::RefPtr<engine::Node> litGem_;  // its state's callbacks read it while preparing
    bool sceneBuilt_ = false;
};
