#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/platform/GLView.h"
#include "engine/platform/StickPush.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class Image;

/// The desktop view: an SDL2 window with an OpenGL ES 2 context, drawn by a `GLRenderer`.
///
/// The window is resizable and high-DPI aware; its drawable size in pixels is the frame
/// size, so a resize recomputes the design resolution. Its title is the product's name,
/// "Miravel", whatever the view name. Input, read in `pollEvents`:
/// - the left mouse button is touch 0: press, drag and release become began, moved, ended;
///   losing focus or the window going away mid-drag cancels the touch;
/// - the mouse wheel turns reach the mouse listeners where the pointer stands;
/// - keys reach the keyboard listeners, Escape and Backspace as KEY_BACK; auto-repeat is
///   dropped, so every key gives exactly one press and one release;
/// - F11 and Alt+Enter toggle desktop fullscreen and Ctrl+Q closes the window; neither is
///   passed on;
/// - game controllers (SDL's game-controller API, plugged in before or during the run) give
///   keys too: the d-pad its KEY_DPAD_ keys, the left stick the same, one press per clear
///   push (`StickPush`), B and Back KEY_BACK;
/// - a minimised or hidden window sends the application to the background (the director's
///   animation stops), restoring it brings it back; losing and regaining the keyboard focus
///   is passed on too (`Application::setFocused`), and an uncovered or resized window asks
///   to be repainted (`takeRepaintRequest`);
/// - sound devices coming and going are told to the audio engine, which takes up a device
///   that appears while it plays silently for want of one;
/// - closing the window makes `windowShouldClose` true.
class GLViewSDL : public GLView {
public:
    static constexpr const char* WINDOW_TITLE = "Miravel";
    static constexpr int DEFAULT_WIDTH = 450;
    static constexpr int DEFAULT_HEIGHT = 800;
    /// The smallest window the player can resize to (in screen points), where the board is
    /// still played comfortably; a window opened smaller on purpose keeps its own size as
    /// the minimum.
    static constexpr int MIN_WIDTH = 270;
    static constexpr int MIN_HEIGHT = 480;

    /// The size a window opens at when none is asked for, in points: DEFAULT_WIDTH ×
    /// DEFAULT_HEIGHT, or, on a screen whose usable area is too small to hold it with a
    /// tenth to spare, that shape shrunk to nine tenths of the area. 0 × 0: no screen known.
    struct WindowSize {
        int width;
        int height;
    };
    static WindowSize defaultWindowSize(int usableWidth, int usableHeight);

    /// Whether a window here is seen by anyone. SDL falls back to its offscreen or dummy video
    /// driver when no display answers (no X11 or Wayland session): windows nobody sees. Such
    /// a driver counts only when asked for by name (SDL_VIDEODRIVER=offscreen, as the GL
    /// tests do). When the answer is no, `why` (if given) says what was found.
    static bool hasDisplay(std::string* why = nullptr);
    /// True for SDL's video drivers that show nothing on any screen.
    static bool isInvisibleDriver(const std::string& driver);

    /// A window of the default size (see above, for the first display).
    static GLViewSDL* create(const std::string& viewName);
    /// Work to start while the window and its GL context are being made (loading the driver
    /// is the slowest part of a start): called once SDL's video is up and before the window
    /// opens, with the view, whose frame is then the one the window is expected to open at
    /// (one pixel per point, which is all SDL can tell before a window exists) and whose
    /// `getLargestFrameSize` answers for that frame and the displays. Once the window is
    /// open, the frame is the real one.
    using BeforeWindow = std::function<void(GLViewSDL& view)>;

    /// A window of `width` × `height` screen points (more pixels on a high-DPI screen).
    /// Null, with a log line, when SDL, the window or the GL context cannot be made, and when
    /// there is no display to show it (see `hasDisplay`); `beforeWindow` has then run only
    /// if SDL's video started.
    static GLViewSDL* createWithSize(const std::string& viewName, int width, int height,
                                     bool fullscreen = false,
                                     const BeforeWindow& beforeWindow = {});

    ~GLViewSDL() override;

    bool isOpenGLReady() override { return context_ != nullptr; }
    void swapBuffers() override;
    void pollEvents() override;
    bool windowShouldClose() override { return shouldClose_; }
    /// Drops the renderer (while its context is still current), then the context and window.
    void end() override;

    /// The window's frame or full screen on one of the displays (in pixels: the window's
    /// pixels per point carried over), whichever shows the design size largest. Before the
    /// window opens (see `BeforeWindow`), one pixel per point is taken.
    Size getLargestFrameSize() const override;

    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    /// True while the window is minimised or hidden.
    bool isInBackground() const { return background_; }
    /// True when the swap waits for the display's refresh.
    bool isVsyncEnabled() const { return vsync_; }

    /// Replaces the GL context with a new one and installs a new renderer; then posts
    /// Director::EVENT_RENDERER_RECREATED so that GL objects are made again. False when the
    /// new context cannot be made (the view then has none).
    bool recreateContext();

    /// Waits up to `timeoutMs` for an event without taking it (the loop idles on this while
    /// the animation is stopped).
    void waitEvents(int timeoutMs);
    /// True once after the window was uncovered or resized: what it shows must be drawn again.
    bool takeRepaintRequest();

    SDL_Window* getWindow() const { return window_; }

    /// Shows the picture as the window's icon (title bar, task switcher). False, and the
    /// icon left as it was, when there is no window or the picture is empty.
    bool setWindowIcon(const Image& icon);

    /// Handles one SDL event as `pollEvents` does.
    void handleEvent(const SDL_Event& event);

private:
    GLViewSDL() = default;
    friend class Create;

    bool open(int width, int height, bool fullscreen, const BeforeWindow& beforeWindow);
    bool createContext();
    void installRenderer();
    /// Takes the director's renderer back if it is ours, with our context current.
    void dropRenderer();
    void updateFrameSize();
    void toPixels(int x, int y, float& pixelX, float& pixelY) const;
    void handleWindowEvent(const SDL_Event& event);
    void handleKeyEvent(const SDL_Event& event, bool pressed);
    void handleControllerEvent(const SDL_Event& event);
    void openController(int deviceIndex);
    void closeController(int instanceId);
    void closeControllers();
    void handleWheelEvent(const SDL_Event& event);
    void goToBackground();
    void comeToForeground();
    void endMouseDrag();

    SDL_Window* window_ = nullptr;
    // The renderer this view gave the director: only that one is taken back on `end`.
    const void* installedRenderer_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    unsigned int windowId_ = 0;
    bool videoStarted_ = false;
    bool shouldClose_ = false;
    bool background_ = false;
    bool vsync_ = false;
    bool mouseDown_ = false;
    bool repaintWanted_ = false;
    // Keys whose press was taken as a window shortcut: their release is not passed on.
    std::set<int> shortcutKeys_;
    bool controllersStarted_ = false;
    bool audioWatched_ = false;  // the audio subsystem held for device hot-plug events
    // Open controllers by joystick instance id, and each one's left stick.
    std::map<int, _SDL_GameController*> controllers_;
    std::map<int, StickPush> sticks_;
};

}  // namespace engine
