#include "shell/StartUpLoader.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "effects/CrystalTexture.h"
#include "effects/IlluminatedSprite.h"
#include "effects/MainTexture.h"
#include "effects/SplashTexture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "nodes/BackdropNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/LabelHelper.h"
#include "services/AudioContext.h"
#include "services/AudioEffect.h"
#include "shell/MainScene.h"
#include "shell/RootNode.h"
#include "tutorial/InitTutorialNodeStrategy.h"

double StartUpLoader::steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

StartUpLoader::StartUpLoader(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadySeconds)) {
    // The sheets that are there (the main sheet's further parts may not be) name their
    // textures; the gems' normal map goes with them. The splash's picture goes first: the
    // first frame shows it, and with a single worker the rest waits behind it.
    std::vector<std::string> sheets = TexturePacker::SplashTexture::getSheetFiles();
    const std::size_t splashSheets = sheets.size();
    for (const std::string& sheet : TexturePacker::MainTexture::getSheetFiles()) {
        sheets.push_back(sheet);
    }
    for (const std::string& sheet : TexturePacker::CrystalTexture::getSheetFiles()) {
        sheets.push_back(sheet);
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string texture = engine::SpriteFrameCache::getTextureFileOfSheet(sheets[i]);
        if (texture.empty()) {
            continue;
        }
        if (i == splashSheets) {
            mainSheet_ = texture;
        }
        aheadTextures_.push_back(texture);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);  // a missing file is reported where it is drawn
    const std::string normalMap = files->fullPathForFilename(IlluminatedSprite::NORMAL_MAP_FILE);
    // The tutorial's strips are made by the board's first step, after the hand-over.
    const std::string tutorialStrips =
        files->fullPathForFilename(InitTutorialNodeStrategy::BACKGROUND_FILE);
    files->setPopupNotify(notify);
    for (const std::string* path : {&normalMap, &tutorialStrips}) {
        if (!path->empty()) {
            aheadTextures_.push_back(*path);
        }
    }
    // The fonts' pages: labels are made until the board first shows, some after the hand-over.
    for (const char* font :
         {LabelHelper::LARGE_FONT, LabelHelper::SMALL_FONT, LabelHelper::TUTORIAL_FONT}) {
        if (engine::BMFontConfiguration* configuration =
                engine::BMFontConfiguration::getOrLoad(font)) {
            for (const std::string& page : configuration->getPageFiles()) {
                const std::string path = page.empty() ? "" : files->fullPathForFilename(page);
                if (!path.empty()) {
                    aheadTextures_.push_back(path);
                }
            }
        }
    }
    for (const std::string& texture : aheadTextures_) {
        textures_.load(texture);
    }

    // The sound contexts preload the same files when the board scene is built: by then they
    // are in the audio engine's cache, or on their way.
    for (const auto* names : {&AudioEffect::GAME_SOUNDS, &AudioEffect::INTERFACE_SOUNDS}) {
        for (const std::string& name : *names) {
            engine::AudioEngine::preload(AudioContext::getFilePath(name));
        }
    }
}

void StartUpLoader::collect() {
    textures_.collect();
}

bool StartUpLoader::canBuildScene() {
    textures_.collect();
    return textures_.getPendingDecodes() == 0;
}

void StartUpLoader::sceneBuilt(MainScene* scene) {
    sceneBuilt_ = true;
    textures_.loadCachedTextures();
    noteDrawKinds(scene);
}

void StartUpLoader::noteDrawKinds(MainScene* scene) {
    using engine::BlendFunc;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* sheet = mainSheet_.empty() ? nullptr : cache->getTextureForKey(mainSheet_);
    engine::Texture2D* tile = cache->getTextureForKey(BackdropNode::TEXTURE_FILE);
    const auto note = [this](engine::Texture2D* texture, engine::GLProgramState* state,
                             const BlendFunc& blend) {
        drawKinds_.push_back({texture, state, blend});
    };
    // Sprites and labels; tiled backgrounds; particle bursts; opaque colour layers.
    note(sheet, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    if (tile != nullptr) {
        note(tile, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    note(sheet, nullptr, BlendFunc::ADDITIVE);
    note(nullptr, nullptr, BlendFunc::DISABLE);
    // The gems' lit stage.
    if (IlluminatedSprite* gem =
            IlluminatedSprite::create(TexturePacker::CrystalTexture::crystal01Crystal)) {
        litGem_ = gem;
        note(gem->getTexture(), gem->getGLProgramState(), gem->getBlendFunc());
    }
    // The grey board behind a panel, and the margins greyed with it.
    engine::Sprite* grey = scene != nullptr && scene->getRootNode() != nullptr
                               ? scene->getRootNode()->getGameStateNode()->getRenderSprite()
                               : nullptr;
    if (grey != nullptr) {
        note(grey->getTexture(), grey->getGLProgramState(), grey->getBlendFunc());
        if (tile != nullptr) {
            note(tile, grey->getGLProgramState(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
    }
    std::reverse(drawKinds_.begin(), drawKinds_.end());
}

bool StartUpLoader::FrameShare::mayStep() const {
    return !stepped || clock() - start < FRAME_BUDGET;
}

void StartUpLoader::prepareWithin(FrameShare& share) {
    while (!drawKinds_.empty() && share.mayStep()) {
        const DrawKind& kind = drawKinds_.back();
        engine::Director::getInstance()->getRenderer()->prepareDraw(kind.texture.get(),
                                                                    kind.state.get(), kind.blend);
        drawKinds_.pop_back();
        share.stepped = true;
    }
    if (drawKinds_.empty()) {
        litGem_ = nullptr;
    }
}

bool StartUpLoader::advance(std::optional<double> frameStart) {
    textures_.collect();
    // One step at least, so the splash moves on however slow the machine (the frame's earlier
    // work counts as one); more while the frame's budget lasts.
    FrameShare share{clock_, frameStart ? *frameStart : clock_(), frameStart.has_value()};
    while (textures_.getWaitingUploads() > 0 && share.mayStep()) {
        textures_.upload(1);
        share.stepped = true;
    }
    const bool texturesUp = textures_.isDone();
    const bool ready = sceneBuilt_ && texturesUp && engine::AudioEngine::getPendingPreloads() == 0;
    // Waiting for sounds alone: time the kinds of draw may as well use. Once the board may
    // be shown they wait for the fade, rather than hold up the hand-over.
    if (sceneBuilt_ && texturesUp && !ready) {
        prepareWithin(share);
    }
    return ready;
}

bool StartUpLoader::prepareDraws() {
    FrameShare share{clock_, clock_(), false};
    prepareWithin(share);
    return drawKinds_.empty();
}

void StartUpLoader::waitForWorkers() {
    textures_.waitForDecodes();
    engine::AudioEngine::finishPreloads();
}
