#include "shell/AppDelegate.h"

#include "TextureKey.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/platform/GLContextAttrs.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Image.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"
#include "shell/SplashScene.h"
#include "shell/StartUpLoader.h"

namespace {

// A window without its icon still plays: a missing or broken file costs only the picture.
void showWindowIcon(engine::GLViewSDL* view) {
    const std::string path =
        engine::FileUtils::getInstance()->fullPathForFilename(AppDelegate::WINDOW_ICON);
    engine::Image icon;
    if (!path.empty() && icon.initWithPngFile(path)) {
        view->setWindowIcon(icon);
    }
}

}  // namespace

AppDelegate::Bucket AppDelegate::chooseBucket(float frameWidth) {
    if (frameWidth > MEDIUM_SIZE.width) {
        return {BUCKET_FOLDERS[2], LARGE_SIZE.width / DESIGN_SIZE.width};
    }
    if (frameWidth > SMALL_SIZE.width) {
        return {BUCKET_FOLDERS[1], MEDIUM_SIZE.width / DESIGN_SIZE.width};
    }
    return {BUCKET_FOLDERS[0], SMALL_SIZE.width / DESIGN_SIZE.width};
}

AppDelegate::Bucket AppDelegate::chooseBucketForFrame(const engine::Size& largestFrame) {
    const float scale = engine::GLView::scaleForFrame(largestFrame, DESIGN_SIZE,
                                                      engine::ResolutionPolicy::FIXED_WIDTH_FIT);
    return chooseBucket(scale * DESIGN_SIZE.width);
}

AppDelegate::AppDelegate() = default;

AppDelegate::AppDelegate(ViewSettings settings) : settings_(settings) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::setDesignResolution(engine::GLView& view) {
    view.setDesignResolutionSize(DESIGN_SIZE.width, DESIGN_SIZE.height,
                                 engine::ResolutionPolicy::FIXED_WIDTH_FIT);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The key is handed over in pieces, the last one only when the splash scene is made,
    // so that no single place holds it whole before a sheet is needed.
    engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);

    engine::Director* director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr && !createView()) {
        return false;
    }
    director->setAnimationInterval(ANIMATION_INTERVAL);
    engine::GLView* view = director->getOpenGLView();
    setDesignResolution(*view);

    // Chosen once, for the largest frame the view may take: the sheets and fonts are loaded
    // once, and going full screen later must not stretch art made for a small window.
    const Bucket bucket = chooseBucketForFrame(view->getLargestFrameSize());
    if (loaderAhead_ && bucket.folder != bucket_.folder) {
        // The art decoded while the window opened is for another bucket: none of it may be
        // drawn. Nothing of it reached the texture cache yet; the fonts' descriptions did.
        loaderAhead_.reset();
        engine::BMFontConfiguration::purgeCache();
    }
    if (bucket.folder != bucket_.folder) {
        useBucket(bucket);
    }

    engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);

    SplashScene* splash = SplashScene::create(std::move(loaderAhead_));
    if (splash == nullptr) {
        return false;
    }
    director->runWithScene(splash);
    return true;
}

// Nothing is saved here: every request that changes the game saves it already, and the
// application waited for those writes before calling this.
void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

void AppDelegate::useBucket(const Bucket& bucket) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (bucket_.folder.empty()) {
        searchPathsBeforeBucket_ = files->getSearchPaths();
    } else {
        files->setSearchPaths(searchPathsBeforeBucket_);
    }
    files->addSearchPath(bucket.folder);
    engine::Director::getInstance()->setContentScaleFactor(bucket.contentScale);
    bucket_ = bucket;
}

void AppDelegate::startLoadingAhead(engine::GLView& view) {
    setDesignResolution(view);
    bucketLoadedAhead_ =
        chooseBucketForFrame(view.getLargestFrameSize() * settings_.expectedPixelsPerPoint);
    useBucket(bucketLoadedAhead_);
    // The whole key now: the loader's first decode is a sheet.
    engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
    SplashScene::handOverLastKeyPart();
    loaderAhead_ = std::make_unique<StartUpLoader>();
}

bool AppDelegate::createView() {
    // Asked for before the view exists: the window backend reads them when it opens its
    // context.
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);

    engine::GLView* view = nullptr;
    if (settings_.headless) {
        view = settings_.width > 0
                   ? engine::GLViewHeadless::create(VIEW_NAME, static_cast<float>(settings_.width),
                                                    static_cast<float>(settings_.height))
                   : engine::GLViewHeadless::create(VIEW_NAME);
    } else {
        engine::GLViewSDL* window = engine::GLViewSDL::createWithSize(
            VIEW_NAME, settings_.width, settings_.height, settings_.fullscreen,
            [this](engine::GLViewSDL& opening) { startLoadingAhead(opening); });
        if (window != nullptr) {
            showWindowIcon(window);
        }
        view = window;
    }
    if (view == nullptr) {
        return false;
    }
    engine::Director::getInstance()->setOpenGLView(view);
    return true;
}
