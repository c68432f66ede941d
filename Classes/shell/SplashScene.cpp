#include "shell/SplashScene.h"

#include <optional>
#include <utility>

#include "TextureKey.h"
#include "effects/SplashTexture.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "nodes/BackdropNode.h"
#include "shell/MainScene.h"

namespace {

constexpr const char* FRAME_KEY = "splash_frame";

}  // namespace

SplashScene* SplashScene::create(std::unique_ptr<StartUpLoader> loader) {
    return engine::Create::object<SplashScene>([&loader](SplashScene* splash) {
        splash->loader_ = std::move(loader);
        return splash->init();
    });
}

void SplashScene::handOverLastKeyPart() {
    engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
}

SplashScene::~SplashScene() {
    TexturePacker::SplashTexture::removeSpriteFramesFromCache();
    // The picture is shown once: its texture goes too, with the last sprite that drew it.
    if (!pictureTexture_.empty()) {
        engine::TextureCache::getInstance()->removeTextureForKey(pictureTexture_);
    }
}

bool SplashScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    handOverLastKeyPart();
    // A loader started ahead has decoded the picture by now, as a rule: the sprite takes
    // those pixels instead of reading the file again.
    if (loader_) {
        loader_->collect();
    }
    TexturePacker::SplashTexture::addSpriteFramesToCache();

    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    if (engine::Sprite* splash = TexturePacker::SplashTexture::createSplashSprite()) {
        splash->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
        if (const engine::Texture2D* picture = splash->getTexture()) {
            pictureTexture_ = picture->getPath();
        }
        addChild(splash);
        // The sky goes on where the window is taller or wider than the picture.
        const engine::Size size = splash->getContentSize();
        const engine::Rect art{splash->getPosition() - engine::Vec2{size.width, size.height} * 0.5f,
                               size};
        if (BackdropNode* backdrop = BackdropNode::create(art, nullptr)) {
            addChild(backdrop, -1);
        }
    }
    // Only a renderer that draws for real ever decodes or uploads a texture.
    if (!loader_ && director->getRenderer()->isDrawing()) {
        loader_ = std::make_unique<StartUpLoader>();
    }
    return true;
}

void SplashScene::onEnter() {
    engine::Scene::onEnter();
    // Runs in the scheduler tick of each splash frame; the splash is drawn in every one of
    // them, and the fade (which starts on the frame after the hand-over) does not count the
    // time the build and the loading took.
    schedule([this](float) { onFrame(); }, FRAME_KEY);
}

void SplashScene::onFrame() {
    if (handedOver_) {
        // The fade's first half still shows the splash alone: the board's kinds of draw are
        // made ready before its first frame.
        if (loader_->prepareDraws()) {
            unschedule(FRAME_KEY);
            loader_.reset();
        }
        return;
    }
    if (loader_) {
        std::optional<double> buildStart;
        if (!main_) {
            // The first frame shows the splash alone: it is on screen a frame after the window.
            if (!firstFrameShown_) {
                firstFrameShown_ = true;
                loader_->collect();
                return;
            }
            if (!loader_->canBuildScene()) {
                return;
            }
            buildStart = loader_->now();
            main_ = MainScene::create();
            if (main_ == nullptr) {
                unschedule(FRAME_KEY);  // nothing to hand over to: the splash stays
                return;
            }
            loader_->sceneBuilt(main_.get());
        }
        // The build frame goes on with what is left of its budget.
        if (!loader_->advance(buildStart)) {
            return;
        }
    }
    showMainScene();
}

void SplashScene::showMainScene() {
    engine::RefPtr<MainScene> main = main_ ? main_.get() : MainScene::create();
    auto* fade = main ? engine::TransitionFade::create(FADE_DURATION, main.get()) : nullptr;
    if (fade != nullptr) {
        engine::Director::getInstance()->replaceScene(fade);
    }
    if (fade != nullptr && loader_ && loader_->getDrawKindsLeft() > 0) {
        handedOver_ = true;  // the frames go on, for the kinds of draw
        return;
    }
    unschedule(FRAME_KEY);
    loader_.reset();
}
