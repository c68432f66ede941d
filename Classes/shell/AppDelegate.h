#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/platform/Application.h"

namespace engine {
class GLView;
}  // namespace engine
class StartUpLoader;

/// The game's application object: sets up the view, the resolution and the asset bucket,
/// shows the splash scene, and stops the frame loop while the game is in the background.
///
/// A window takes long to open (the GL driver loads), so its art is decoded meanwhile: once
/// SDL's video is up, the bucket is chosen for the frames the window is expected to show and
/// the splash's loader starts on it. When the open window's pixels per point ask for another
/// bucket, that loader is dropped with what it decoded and the art is loaded for the right
/// one: what is drawn always matches the bucket the game uses.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* VIEW_NAME = "tidewell";
    static constexpr float ANIMATION_INTERVAL = 1.0f / 60.0f;
    /// The window's icon in the resource root: the application icon the desktop shows.
    static constexpr const char* WINDOW_ICON = "icon.png";
    /// The design resolution (fixed width); also the upper bound of the "mdpi" bucket.
    static constexpr engine::Size DESIGN_SIZE{450.0f, 800.0f};
    static constexpr engine::Size SMALL_SIZE{450.0f, 800.0f};
    /// Upper bound of the "hdpi" bucket.
    static constexpr engine::Size MEDIUM_SIZE{900.0f, 1600.0f};
    /// Content size of the "xhdpi" bucket.
    static constexpr engine::Size LARGE_SIZE{1800.0f, 3200.0f};

    /// The resolution buckets' folders under the resource root, smallest art first.
    static constexpr const char* BUCKET_FOLDERS[] = {"mdpi", "hdpi", "xhdpi"};

    /// An asset folder under the resource root and the pixels per design unit of its art.
    struct Bucket {
        std::string folder;
        float contentScale = 1.0f;
    };
    /// The bucket for a frame of this many pixels across: above 900 "xhdpi" (× 4), above 450
    /// "hdpi" (× 2), else "mdpi" (× 1).
    static Bucket chooseBucket(float frameWidth);
    /// The bucket for a window that may come to show `largestFrame` pixels (full screen on
    /// its largest display): picked by the pixels across the design area takes there, which
    /// in a frame wider than 9 : 16 is less than the frame's width. The art is then never
    /// stretched, whatever the window does later; a smaller window shows it scaled down.
    static Bucket chooseBucketForFrame(const engine::Size& largestFrame);

    /// The view the launch creates when the engine has none yet.
    struct ViewSettings {
        bool headless = false;
        int width = 0;  // pixels; 0: the view's default frame
        int height = 0;
        bool fullscreen = false;
        /// The window's pixels per point as expected before it opens, for the art decoded
        /// while it does (SDL tells the real one only once the window exists).
        float expectedPixelsPerPoint = 1.0f;
    };

    AppDelegate();
    explicit AppDelegate(ViewSettings settings);
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The bucket the launch chose (empty folder before the launch).
    const Bucket& getBucket() const { return bucket_; }
    /// The bucket whose art was decoded while the window opened (empty folder when none
    /// was: headless, or a view there already); another than `getBucket` when the window's
    /// pixels per point proved the expectation wrong.
    const Bucket& getBucketLoadedAhead() const { return bucketLoadedAhead_; }

private:
    bool createView();
    /// Before the window opens: the bucket for its expected frames, the key, the loader.
    void startLoadingAhead(engine::GLView& view);
    /// Makes `bucket` the one the art is found in and drawn at.
    void useBucket(const Bucket& bucket);
    static void setDesignResolution(engine::GLView& view);

    ViewSettings settings_;
    Bucket bucket_;
    Bucket bucketLoadedAhead_;
    std::vector<std::string> searchPathsBeforeBucket_;
    std::unique_ptr<StartUpLoader> loaderAhead_;  // until the splash takes it over
};
