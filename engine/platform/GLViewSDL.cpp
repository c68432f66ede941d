/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL's events into the engine's
 * touches, keys, mouse scrolls and application state changes. open() builds in layers, from video
 * through window and context to the renderer, and end() takes them down, guided by flags and
 * handles that tell which layers exist. The frame loop calls pollEvents(), which passes events to
 * handleEvent() and its helpers; these dispatch at once or set flags for later, such as
 * shouldClose_ and repaintWanted_. The mouse plays the part of touch 0.
 */
#include "engine/platform/GLViewSDL.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

using KeyCode = EventKeyboard::KeyCode;

// Relies on a run of key codes having SDL's order without gaps: SDLK_c is two past SDLK_a, so it
// becomes KEY_A plus 2.
KeyCode offsetKey(KeyCode first, int offset) {
    return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

// Tries the contiguous runs first, then single keys. Keys without a counterpart, such as the
// keypad digits, come out as KEY_NONE, which handleKeyEvent() does not dispatch.
KeyCode translateKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return offsetKey(KeyCode::KEY_A, key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return offsetKey(KeyCode::KEY_0, key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return offsetKey(KeyCode::KEY_F1, key - SDLK_F1);
    }
    switch (key) {
        // One back key, as on the phone.
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_LEFT:
            return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::KEY_DOWN_ARROW;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::KEY_ENTER;
        case SDLK_TAB:
            return KeyCode::KEY_TAB;
        case SDLK_SPACE:
            return KeyCode::KEY_SPACE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::KEY_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::KEY_CTRL;
        case SDLK_LALT:
        case SDLK_RALT:
            return KeyCode::KEY_ALT;
        default:
            return KeyCode::KEY_NONE;
    }
}

}  // namespace

bool GLViewSDL::isInvisibleDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

namespace {

/// With video started: empty when the driver in use shows windows, else what it is.
std::string invisibleDriverInUse() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current != nullptr ? current : "";
    if (!GLViewSDL::isInvisibleDriver(driver)) {
        return "";
    }
    // The hint may list several drivers, so the name is searched for inside it: with wayland,dummy
    // asked for and dummy in use, the fallback counts as wanted.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && std::string(asked).find(driver) != std::string::npos) {
        return "";  // asked for by name: meant
    }
    return "no X11 or Wayland display answered; SDL fell back to its " + driver + " driver";
}

}  // namespace

// Leaves SDL as it was: subsystem starts are counted, so the matching quit does not stop video
// under a window already open. `why` may be null and is written only when the answer is false.
bool GLViewSDL::hasDisplay(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why != nullptr) {
            *why = SDL_GetError();
        }
        return false;
    }
    // Asked before the quit, since SDL has no current driver once video has stopped.
    const std::string invisible = invisibleDriverInUse();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!invisible.empty() && why != nullptr) {
        *why = invisible;
    }
    return invisible.empty();
}

GLViewSDL::WindowSize GLViewSDL::defaultWindowSize(int usableWidth, int usableHeight) {
    WindowSize size{DEFAULT_WIDTH, DEFAULT_HEIGHT};
    if (usableWidth <= 0 || usableHeight <= 0) {
        return size;
    }
    // A tall portrait window may not fit a laptop screen: keep the shape, shrink it.
    const float fit = std::min({1.0f, 0.9f * static_cast<float>(usableWidth) / DEFAULT_WIDTH,
                                0.9f * static_cast<float>(usableHeight) / DEFAULT_HEIGHT});
    // A usable area as high as DEFAULT_HEIGHT and wide enough gives a fit of 0.9, so both sides
    // shrink to nine tenths; the cap of 1 stops a large screen from enlarging the window. The
    // casts round down, and the lower limit of 1 prevents a zero side.
    size.width = std::max(1, static_cast<int>(static_cast<float>(DEFAULT_WIDTH) * fit));
    size.height = std::max(1, static_cast<int>(static_cast<float>(DEFAULT_HEIGHT) * fit));
    return size;
}

GLViewSDL* GLViewSDL::create(const std::string& viewName) {
    return createWithSize(viewName, 0, 0, false);
}

GLViewSDL* GLViewSDL::createWithSize(const std::string& viewName, int width, int height,
                                     bool fullscreen, const BeforeWindow& beforeWindow) {
    return Create::object<GLViewSDL>([&](GLViewSDL* view) {
        view->setViewName(viewName);
        return view->open(width, height, fullscreen, beforeWindow);
    });
}

GLViewSDL::~GLViewSDL() {
    end();
}

// Returns at the first required layer that fails and cleans up nothing itself: what was started is
// already noted in the flags and handles, from which end() releases it. Controllers and audio may
// fail without stopping the window.
bool GLViewSDL::open(int width, int height, bool fullscreen, const BeforeWindow& beforeWindow) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("window: cannot start SDL video (%s)", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    if (const std::string invisible = invisibleDriverInUse(); !invisible.empty()) {
        log("window: no display to show a window on (%s)", invisible.c_str());
        return false;
    }
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            usable = SDL_Rect{0, 0, 0, 0};
        }
        const WindowSize size = defaultWindowSize(usable.w, usable.h);
        width = size.width;
        height = size.height;
    }
    if (beforeWindow) {
        // A centred window opens on the first display, and full screen there fills it.
        SDL_Rect bounds{0, 0, width, height};
        if (fullscreen && SDL_GetDisplayBounds(0, &bounds) != 0) {
            bounds = SDL_Rect{0, 0, width, height};
        }
        // The callback sees a view with a frame size but no window. Video is running, so
        // getLargestFrameSize() already works there. updateFrameSize() below replaces this
        // expected size with the real drawable size.
        setFrameSize(static_cast<float>(bounds.w), static_cast<float>(bounds.h));
        beforeWindow(*this);
    }
    // SDL keeps the screen awake by default; a puzzle left alone should let it sleep.
    SDL_EnableScreenSaver();
    // Controllers are a bonus: without the subsystem the keyboard and mouse still play.
    // Those already plugged in arrive as device-added events, like later ones.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) {
        log("window: no game controllers (%s)", SDL_GetError());
    }
    // Held open for the whole window, device or none, so that a sound device plugged in
    // later is reported; the audio engine opens and closes its device on its own.
    audioWatched_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;

    const GLContextAttrs attrs = getGLContextAttrs();
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both. The bit counts are minimums; the context may have more.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_ == nullptr) {
        log("window: cannot open a %d x %d window (%s)", width, height, SDL_GetError());
        return false;
    }
    windowId_ = SDL_GetWindowID(window_);
    // A window opened smaller than the usual minimum lowers the minimum to its own size, so this
    // call does not make it grow.
    SDL_SetWindowMinimumSize(window_, std::min(MIN_WIDTH, width), std::min(MIN_HEIGHT, height));
    if (!createContext()) {
        return false;
    }
    // Done before the renderer is made, so that it starts with the real pixel size: on a high-DPI
    // screen a window 450 points wide can have 900 pixels across.
    updateFrameSize();
    installRenderer();
    return true;
}

bool GLViewSDL::createContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        log("window: cannot create an OpenGL ES 2 context (%s)", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

// Gives the director a renderer for the current context and keeps a bare pointer, by which
// dropRenderer() recognises it later. That pointer has to be read before the move empties the
// unique_ptr.
void GLViewSDL::installRenderer() {
    auto renderer = std::make_unique<GLRenderer>();
    const Size& frame = getFrameSize();
    renderer->setDrawableSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    installedRenderer_ = renderer.get();
    Director::getInstance()->setRenderer(std::move(renderer));
}

// Needs a window and a living context, and leaves deleting the context to the caller. If the
// director has been given another renderer since, that one stays.
void GLViewSDL::dropRenderer() {
    // The renderer's GL objects belong to this context: it goes first, while current.
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (Director::hasInstance() && Director::getInstance()->getRenderer() == installedRenderer_) {
        Director::getInstance()->setRenderer(nullptr);
    }
    installedRenderer_ = nullptr;
}

// May run again after the director's purge, from the destructor: handles and flags are tested and
// cleared, so a second call finds nothing to release. The drag is cancelled while the window still
// exists, the context goes before its window, controllers close before their subsystem stops, and
// video stops last.
void GLViewSDL::end() {
    endMouseDrag();
    if (context_ != nullptr) {
        dropRenderer();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    closeControllers();
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        controllersStarted_ = false;
    }
    if (audioWatched_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioWatched_ = false;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
    shouldClose_ = true;
}

// Replaces the context under the same window. The event goes out last, with the new renderer in
// place, so listeners can rebuild what they held in the old context. If creation fails, the old
// context is already gone and swapBuffers() does nothing.
bool GLViewSDL::recreateContext() {
    if (window_ == nullptr) {
        return false;
    }
    if (context_ != nullptr) {
        dropRenderer();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (!createContext()) {
        return false;
    }
    installRenderer();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Director::EVENT_RENDERER_RECREATED);
    return true;
}

void GLViewSDL::swapBuffers() {
    if (window_ != nullptr && context_ != nullptr) {
        SDL_GL_SwapWindow(window_);
    }
}

// Desktop fullscreen keeps the display's own mode, and a flag of 0 returns to a window. Asking for
// the state already in force does nothing; a refusal leaves the frame size alone.
void GLViewSDL::setFullscreen(bool fullscreen) {
    if (window_ == nullptr || fullscreen == isFullscreen()) {
        return;
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("window: cannot switch fullscreen (%s)", SDL_GetError());
        return;
    }
    // The size-changed event follows, but the frame is right from now on.
    updateFrameSize();
}

// A display replaces the present frame only when it shows the design larger, so equal scales keep
// the earlier choice. Example: a 900 x 1600 frame in a window 450 points wide has density 2, so a
// 1920 x 1080 display counts as 3840 x 2160. For a 450 x 800 design under FIXED_WIDTH_FIT the
// scales are 2 and 2.7, and the display wins.
Size GLViewSDL::getLargestFrameSize() const {
    const Size frame = getFrameSize();
    if (!videoStarted_) {
        return frame;
    }
    // Display bounds are in points; a high-DPI window has more pixels than points. Before
    // the window exists, its frame is the expected one, in points.
    float density = 1.0f;
    if (window_ != nullptr) {
        int pointsWide = 0;
        int pointsHigh = 0;
        SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
        if (pointsWide > 0 && frame.width > 0.0f) {
            density = frame.width / static_cast<float>(pointsWide);
        }
    }
    const Size& design = getRequestedDesignSize();
    Size largest = frame;
    float largestScale = scaleForFrame(frame, design, getResolutionPolicy());
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) {
            continue;
        }
        const Size screen{static_cast<float>(bounds.w) * density,
                          static_cast<float>(bounds.h) * density};
        const float scale = scaleForFrame(screen, design, getResolutionPolicy());
        if (scale > largestScale) {
            largest = screen;
            largestScale = scale;
        }
    }
    return largest;
}

bool GLViewSDL::isFullscreen() const {
    // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so one test covers both
    // kinds.
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Passes the drawable size to the view, which refits the design resolution, and to a GL renderer
// if the director has one. Several window events can report one change; the comparison lets the
// later calls return early.
void GLViewSDL::updateFrameSize() {
    if (window_ == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) {
        return;  // minimised: keep the last real frame
    }
    const Size& frame = getFrameSize();
    if (static_cast<int>(frame.width) == width && static_cast<int>(frame.height) == height) {
        return;
    }
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (auto* renderer = dynamic_cast<GLRenderer*>(Director::getInstance()->getRenderer())) {
        renderer->setDrawableSize(width, height);
    }
}

// In a window 450 points wide with a 900 pixel frame, x = 100 becomes 200. Each axis has its own
// scale, and a window size of zero falls back to 1 instead of dividing by it.
void GLViewSDL::toPixels(int x, int y, float& pixelX, float& pixelY) const {
    // Mouse positions are in window points; the frame is in drawable pixels.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Size& frame = getFrameSize();
    const float scaleX = windowWidth > 0 ? frame.width / static_cast<float>(windowWidth) : 1.0f;
    const float scaleY = windowHeight > 0 ? frame.height / static_cast<float>(windowHeight) : 1.0f;
    pixelX = static_cast<float>(x) * scaleX;
    pixelY = static_cast<float>(y) * scaleY;
}

void GLViewSDL::pollEvents() {
    SDL_Event event;
    // The window is tested before each event, because a listener may have ended the view during
    // the last one.
    while (window_ != nullptr && SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
}

void GLViewSDL::waitEvents(int timeoutMs) {
    if (window_ != nullptr) {
        // With no place to store it, the event that ends the wait stays queued for the next
        // pollEvents(). A timeout of 0 does not sleep.
        SDL_WaitEventTimeout(nullptr, timeoutMs);
    }
}

// Mouse, wheel and window events count only with this window's id; key events also count with id
// 0, which means no window. A quit request just sets a flag, so the view is not torn down in the
// middle of the queue.
void GLViewSDL::handleEvent(const SDL_Event& event) {
    float pixelX = 0.0f;
    float pixelY = 0.0f;
    switch (event.type) {
        case SDL_QUIT:
            shouldClose_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goToBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            comeToForeground();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == windowId_) {
                handleWindowEvent(event);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.windowID == windowId_ && event.button.button == SDL_BUTTON_LEFT &&
                !mouseDown_) {
                // Set even when GLView refuses the touch, as for a press in a margin; the moves
                // and the release then carry an id it does not know and are ignored.
                mouseDown_ = true;
                toPixels(event.button.x, event.button.y, pixelX, pixelY);
                handleTouchBegan(0, pixelX, pixelY);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID == windowId_ && mouseDown_) {
                toPixels(event.motion.x, event.motion.y, pixelX, pixelY);
                handleTouchMoved(0, pixelX, pixelY);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID == windowId_ && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                // Cleared before the dispatch, so a listener that ends the view here finds no drag
                // left to cancel.
                mouseDown_ = false;
                toPixels(event.button.x, event.button.y, pixelX, pixelY);
                handleTouchEnded(0, pixelX, pixelY);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.windowID == windowId_) {
                handleWheelEvent(event);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.windowID == windowId_ || event.key.windowID == 0) {
                handleKeyEvent(event, event.type == SDL_KEYDOWN);
            }
            break;
        // Only this process's own opened devices are reported removed; it opens one output.
        case SDL_AUDIODEVICEADDED:
            // Recording devices are reported here too, but say nothing about the output that
            // sounds use.
            if (event.adevice.iscapture == 0) {
                AudioEngine::deviceAdded();
            }
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (event.adevice.iscapture == 0) {
                AudioEngine::deviceLost();
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handleControllerEvent(event);
            break;
        default:
            break;
    }
}

// Reading clears the request, so several resize or expose events between two passes of the loop
// cost one repaint.
bool GLViewSDL::takeRepaintRequest() {
    const bool wanted = repaintWanted_;
    repaintWanted_ = false;
    return wanted;
}

// Minimised and hidden may both arrive for one change, as may restored and shown; background_ lets
// only the first of them act.
void GLViewSDL::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateFrameSize();
            repaintWanted_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            repaintWanted_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            goToBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            comeToForeground();
            // updateFrameSize() keeps the old size while the drawable is empty, so the size is
            // read afresh on return.
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may never come to us: a drag in progress ends as cancelled.
            endMouseDrag();
            if (Application* app = Application::getInstance()) {
                app->setFocused(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (Application* app = Application::getInstance()) {
                app->setFocused(true);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            shouldClose_ = true;
            break;
        default:
            break;
    }
}

// Gives the game one press and one release per stroke. Dropping repeats also stops a held F11 from
// toggling fullscreen over and over. Shortcut keys are remembered until released: after Alt+Enter
// the release of Enter is swallowed as well, or the game would see a release without a press. Alt
// itself still reaches the game.
void GLViewSDL::handleKeyEvent(const SDL_Event& event, bool pressed) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (pressed) {
        if (event.key.repeat != 0) {
            return;
        }
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (key == SDLK_F11 || (alt && enter)) {
            shortcutKeys_.insert(key);
            toggleFullscreen();
            return;
        }
        if (ctrl && key == SDLK_q) {
            shortcutKeys_.insert(key);
            shouldClose_ = true;
            return;
        }
    } else if (shortcutKeys_.erase(key) != 0) {
        return;
    }
    const KeyCode code = translateKey(key);
    if (code != KeyCode::KEY_NONE) {
        handleKey(code, pressed);
    }
}

// Turns pad buttons and the left stick into key events, so they reach listeners the way the
// keyboard does. Buttons dispatch directly; a stick does so only when its StickPush reports a
// change, and `change` stays empty for other axes.
void GLViewSDL::handleControllerEvent(const SDL_Event& event) {
    std::optional<StickPush::Change> change;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);  // a device index here
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);  // an instance id here
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode code = KeyCode::KEY_NONE;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    code = KeyCode::KEY_DPAD_LEFT;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    code = KeyCode::KEY_DPAD_RIGHT;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    code = KeyCode::KEY_DPAD_UP;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    code = KeyCode::KEY_DPAD_DOWN;
                    break;
                // B is "back" on the pads SDL maps (the lower button on the right), as is
                // the Back or Select button in the middle.
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK:
                    code = KeyCode::KEY_BACK;
                    break;
                default:
                    return;
            }
            handleKey(code, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The first motion creates the pad's entry, under the instance id by which
            // closeController() finds it.
            StickPush& stick = sticks_[event.caxis.which];
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                change = stick.moveX(event.caxis.value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                change = stick.moveY(event.caxis.value);
            }
            break;
        }
        default:
            return;
    }
    if (change) {
        handleKey(change->key, change->pressed);
    }
}

// A device index is a place in SDL's present list and can shift as pads come and go, so the map is
// keyed by instance id, which a pad keeps while connected. Joysticks without a controller mapping
// are passed over.
void GLViewSDL::openController(int deviceIndex) {
    if (!controllersStarted_ || !SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log("window: cannot open game controller %d (%s)", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id) != 0) {
        SDL_GameControllerClose(controller);  // already ours: SDL counts the opens
        return;
    }
    controllers_[id] = controller;
}

// Stick and controller are looked up separately, since a pad whose stick never moved has no stick
// entry. An id found in neither map does nothing.
void GLViewSDL::closeController(int instanceId) {
    // A stick held out as the pad is pulled out lets go of its key.
    auto stick = sticks_.find(instanceId);
    if (stick != sticks_.end()) {
        if (const std::optional<StickPush::Change> change = stick->second.reset()) {
            handleKey(change->key, change->pressed);
        }
        sticks_.erase(stick);
    }
    auto it = controllers_.find(instanceId);
    if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }
}

// Has to run while the controller subsystem is still up; clearing the maps makes a second call
// harmless.
void GLViewSDL::closeControllers() {
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    controllers_.clear();
    sticks_.clear();
}

void GLViewSDL::handleWheelEvent(const SDL_Event& event) {
    // Some systems report a "natural" wheel as flipped: the turn the user made is the other one.
    const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    int x = 0;
    int y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    x = event.wheel.mouseX;
    y = event.wheel.mouseY;
#else
    SDL_GetMouseState(&x, &y);
#endif
    float pixelX = 0.0f;
    float pixelY = 0.0f;
    toPixels(x, y, pixelX, pixelY);
    // A flipped event with preciseY of -1 becomes +1, a turn away from the user. Fine wheels and
    // touchpads give fractions of a notch, and a purely sideways turn gives 0, which
    // handleMouseScroll() ignores.
    handleMouseScroll(pixelX, pixelY, sign * event.wheel.preciseY);
}

// The flag is cleared first, so a listener that leads back here during the cancelling finds
// nothing to do.
void GLViewSDL::endMouseDrag() {
    if (mouseDown_) {
        mouseDown_ = false;
        cancelAllTouches();
    }
}

// The drag is cancelled before the application hears of the change, so listeners get the cancel
// ahead of the background hook. Without an application object the director's animation is stopped
// directly.
void GLViewSDL::goToBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    endMouseDrag();
    if (Application* app = Application::getInstance()) {
        app->enterBackground();
    } else {
        Director::getInstance()->stopAnimation();
    }
}

// Acts only after a goToBackground(), so a restored or shown event for a window that was never
// away does not restart the animation.
void GLViewSDL::comeToForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    if (Application* app = Application::getInstance()) {
        app->enterForeground();
    } else {
        Director::getInstance()->startAnimation();
    }
}

// Reads the pixels as four bytes each in the order R, G, B, A, whatever the machine's byte order,
// with rows getStride() bytes apart. The const_cast only satisfies SDL's signature, and freeing
// the surface leaves the image's memory alone. False when there is no window, the image is empty
// or the surface cannot be made.
bool GLViewSDL::setWindowIcon(const Image& icon) {
    if (window_ == nullptr || icon.isEmpty()) {
        return false;
    }
    // The surface only borrows the pixels; SDL copies them into the window's icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.getData()), icon.getWidth(), icon.getHeight(), 32,
        static_cast<int>(icon.getStride()), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log("GLViewSDL: cannot make the window icon: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace engine
