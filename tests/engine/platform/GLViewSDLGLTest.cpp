// The SDL window on a real GLES 2 context (SDL's offscreen driver on Mesa's software
// rasteriser): input translation, window state, the renderer it installs.

#include "engine/platform/GLViewSDL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using KeyCode = EventKeyboard::KeyCode;

// Half the design width, so that every pixel is two design units.
constexpr int WINDOW_WIDTH = 225;
// The window has the proportions of the 450 x 800 design, so both axes scale by two. SDL counts y
// from the top and the design from the bottom: window point (20, 350) becomes (20 * 2, (400 - 350)
// * 2) = (40, 100).
constexpr int WINDOW_HEIGHT = 400;

// Opens a window, makes it the director's view and logs what reaches the event listeners. Tests
// push made-up SDL events, which sit in SDL's queue until pollEvents() delivers them, and then
// compare touches_ and keys_ with the expected log.
class GLViewSDLTest : public ::testing::Test {
protected:
    void SetUp() override {
        view_ = GLViewSDL::createWithSize("test", WINDOW_WIDTH, WINDOW_HEIGHT);
        ASSERT_NE(view_, nullptr) << "SDL's offscreen driver should give a window with a GLES 2 "
                                     "context (SDL_VIDEODRIVER=offscreen)";
        view_->setDesignResolutionSize(450, 800, ResolutionPolicy::FIXED_WIDTH);
        Director::getInstance()->setOpenGLView(view_);
        // This runs before the listeners below are registered, so that events from opening the
        // window cannot end up in the logs.
        view_->pollEvents();  // what the window said about itself when it opened

        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            record("began", t);
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        touch->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        touch->onTouchCancelled = [this](Touch* t, Event*) { record("cancelled", t); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, Event*) { keys_.push_back({code, true}); };
        keys->onKeyReleased = [this](KeyCode code, Event*) { keys_.push_back({code, false}); };
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(touch, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
    }

    // The director is a singleton that outlives the fixture, so its view, listeners and scene have
    // to go before the next test sets it up again.
    void TearDown() override { Director::getInstance()->purge(); }

    // Writes one log entry as "what id x,y", such as "began 0 40,100". The casts cut off
    // fractions, so positions are compared in whole design units.
    void record(const char* what, Touch* touch) {
        touches_.push_back(std::string(what) + " " + std::to_string(touch->getID()) + " " +
                           std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                           std::to_string(static_cast<int>(touch->getLocation().y)));
    }

    // x and y are window coordinates with y counted from the top, not design units. SDL copies the
    // event into its queue, so the local variable may go out of scope before the event is polled.
    void pushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(view_->getWindow());
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    // The button mask in motion.state stays zero. A drag is therefore recognised from the button
    // press that came before, not from the motion event itself.
    void pushMouseMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(view_->getWindow());
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    // Sets the key symbol but leaves the scancode and key.state at zero, so the view has to tell a
    // press from a release by the event type and the key by its symbol. A nonzero repeat marks the
    // auto-repeat of a held key.
    void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(view_->getWindow());
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }

    // Press and release carry the same modifiers. A test in which the modifier is let go first has
    // to push the two events itself.
    void pushKeyStroke(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        pushKey(SDL_KEYDOWN, key, mod);
        pushKey(SDL_KEYUP, key, mod);
    }

    // The event's data1 and data2 stay zero, which suits the state changes sent here. A size
    // change needs real values, so the resize test calls SDL_SetWindowSize() instead.
    void pushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(view_->getWindow());
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    GLViewSDL* view_ = nullptr;
    // Entries stand in the order of delivery and pile up over several polls until a test clears
    // them.
    std::vector<std::string> touches_;
    // The flag is true for a press and false for a release. Tests that poll more than once clear
    // the list between steps when they want to see just the latest keys.
    std::vector<std::pair<KeyCode, bool>> keys_;
};

TEST_F(GLViewSDLTest, TheDrawableIsTheFrame) {
    EXPECT_TRUE(view_->isOpenGLReady());
    EXPECT_EQ(view_->getFrameSize().width, WINDOW_WIDTH);
    EXPECT_EQ(view_->getFrameSize().height, WINDOW_HEIGHT);
    EXPECT_FLOAT_EQ(view_->getDesignResolutionSize().width, 450.0f);
    EXPECT_FLOAT_EQ(view_->getDesignResolutionSize().height, 800.0f);
    // The name given to createWithSize() becomes the view's name, not the window title.
    EXPECT_STREQ(SDL_GetWindowTitle(view_->getWindow()), "Miravel");
    EXPECT_EQ(view_->getViewName(), "test");
    // SDL holds the screen saver off by default once video is running, so this passes only when it
    // has been allowed again.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// On each axis the minimum is the smaller of the usual minimum and the opening size. Otherwise a
// window opened small on purpose would be below its own limit from the start.
TEST_F(GLViewSDLTest, AWindowCannotBeMadeSmallerThanTheBoardNeedsOrThanItOpened) {
    int width = 0;
    int height = 0;
    SDL_GetWindowMinimumSize(view_->getWindow(), &width, &height);
    // Opened at 225 x 400 on purpose, below the usual minimum: that is its minimum.
    EXPECT_EQ(width, WINDOW_WIDTH);
    EXPECT_EQ(height, WINDOW_HEIGHT);

    // This one opens above the usual minimum, so the constants apply and not 600 x 900.
    RefPtr<GLViewSDL> big(GLViewSDL::createWithSize("big", 600, 900));
    ASSERT_TRUE(big);
    SDL_GetWindowMinimumSize(big->getWindow(), &width, &height);
    EXPECT_EQ(width, GLViewSDL::MIN_WIDTH);
    EXPECT_EQ(height, GLViewSDL::MIN_HEIGHT);
    // SDL itself holds the request to the minimum, so asking for 100 x 100 shows that the limit is
    // in force and not merely stored.
    SDL_SetWindowSize(big->getWindow(), 100, 100);
    SDL_GetWindowSize(big->getWindow(), &width, &height);
    EXPECT_EQ(width, GLViewSDL::MIN_WIDTH);
    EXPECT_EQ(height, GLViewSDL::MIN_HEIGHT);
    big->end();
    // A null context leaves none current on this thread, whichever one opening the second window
    // had made current.
    SDL_GL_MakeCurrent(view_->getWindow(), nullptr);
}

TEST_F(GLViewSDLTest, AWindowWithoutASizeOpensAtTheDefaultItsHelpPromises) {
    // The usable bounds leave out areas the desktop reserves, such as task bars, so the default
    // size is worked out from the room a window can really take.
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    // The expected size comes from the same function the view is supposed to use. This checks that
    // create() follows it on the present display, not which numbers the function gives.
    const GLViewSDL::WindowSize expected = GLViewSDL::defaultWindowSize(usable.w, usable.h);
    RefPtr<GLViewSDL> window(GLViewSDL::create("default"));
    ASSERT_TRUE(window);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->getWindow(), &width, &height);
    EXPECT_EQ(width, expected.width);
    EXPECT_EQ(height, expected.height);
    window->end();
}

// Work started before the window opens sees the frame the window is expected to have, and
// a largest frame worked out from it and the displays; then the window's own frame counts.
TEST_F(GLViewSDLTest, BeforeTheWindowOpensItsExpectedFrameIsKnown) {
    // The flag tells a callback that was not called from one that saw wrong values.
    bool called = false;
    Size frameBefore;
    Size largestBefore;
    // Starts as true so that only the callback, running before there is an SDL window, can turn it
    // false.
    bool hadWindow = true;
    RefPtr<GLViewSDL> window(
        GLViewSDL::createWithSize("expected", 300, 500, false, [&](GLViewSDL& opening) {
            called = true;
            hadWindow = opening.getWindow() != nullptr;
            // The callback sets the same design resolution and policy as the code after opening
            // does, so the two largest frame sizes are worked out from equal input and can be
            // compared.
            opening.setDesignResolutionSize(450.0f, 800.0f, ResolutionPolicy::FIXED_WIDTH_FIT);
            frameBefore = opening.getFrameSize();
            largestBefore = opening.getLargestFrameSize();
        }));
    ASSERT_TRUE(window);
    EXPECT_TRUE(called);
    EXPECT_FALSE(hadWindow);
    EXPECT_FLOAT_EQ(frameBefore.width, 300.0f);
    EXPECT_FLOAT_EQ(frameBefore.height, 500.0f);
    // One pixel per point before the window; this driver's window has as many, so the largest
    // frame is the same once it is open.
    window->setDesignResolutionSize(450.0f, 800.0f, ResolutionPolicy::FIXED_WIDTH_FIT);
    // Asked again with the real window open. Work prepared for largestBefore would have the wrong
    // size if the two answers differed.
    const Size largest = window->getLargestFrameSize();
    EXPECT_FLOAT_EQ(largestBefore.width, largest.width);
    EXPECT_FLOAT_EQ(largestBefore.height, largest.height);
    EXPECT_EQ(window->getFrameSize().width, 300.0f);
    window->end();
    SDL_GL_MakeCurrent(view_->getWindow(), nullptr);
}

TEST_F(GLViewSDLTest, AMouseDragBecomesATouchInDesignUnits) {
    // The points map as (20, 350) to 40,100, then (40, 300) to 80,200, then (60, 250) to 120,300
    // and (80, 200) to 160,400. Dragging up the window lowers y in SDL and raises it in the
    // design.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 20, 350);
    pushMouseMotion(40, 300);
    pushMouseMotion(60, 250);
    pushMouseButton(SDL_MOUSEBUTTONUP, 80, 200);
    // Motion without the button is no touch.
    pushMouseMotion(100, 100);
    // One poll handles the whole queue in order, so a complete drag can arrive within a single
    // frame.
    view_->pollEvents();
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 0 40,100", "moved 0 80,200",
                                                  "moved 0 120,300", "ended 0 160,400"}));
}

TEST_F(GLViewSDLTest, TheMouseWheelTurnsWhereThePointerStandsInDesignUnits) {
    std::vector<std::string> turns;
    auto* wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [&turns](EventMouse* event) {
        // std::to_string() writes six decimals, so the first four characters give "1.00" for 1.0
        // and "-0.5" for -0.5. The sign takes up one of the four.
        turns.push_back(std::to_string(event->getScrollY()).substr(0, 4) + " at " +
                        std::to_string(static_cast<int>(event->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(event->getLocation().y)));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(wheel, 1);
    auto pushWheel = [](float preciseY, Uint32 direction, Uint32 windowId) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId;
        // The cast turns -0.5 into 0. A view reading the whole-number field would lose the half
        // step, so the second turn below passes only if preciseY is used.
        event.wheel.y = static_cast<Sint32>(preciseY);
        event.wheel.preciseY = preciseY;
        event.wheel.direction = direction;
        // The position comes with the wheel event. No mouse motion is pushed first, so the
        // pointer's place cannot be taken from an earlier event.
        event.wheel.mouseX = 20;
        event.wheel.mouseY = 350;
        SDL_PushEvent(&event);
    };
    const Uint32 ours = SDL_GetWindowID(view_->getWindow());
    pushWheel(1.0f, SDL_MOUSEWHEEL_NORMAL, ours);
    pushWheel(-0.5f, SDL_MOUSEWHEEL_NORMAL, ours);
    pushWheel(2.0f, SDL_MOUSEWHEEL_FLIPPED, ours);     // a "natural" wheel turned towards the user
    pushWheel(1.0f, SDL_MOUSEWHEEL_NORMAL, ours + 1);  // another window's
    view_->pollEvents();
    // The flipped turn of 2.0 arrives as -2.0, because SDL reports the opposite sign for that
    // direction. The turn with the other window's id leaves no entry.
    EXPECT_EQ(turns,
              (std::vector<std::string>{"1.00 at 40,100", "-0.5 at 40,100", "-2.0 at 40,100"}));
    EXPECT_TRUE(touches_.empty()) << "a wheel turn is no touch";
}

TEST_F(GLViewSDLTest, OnlyTheLeftButtonTouches) {
    // The press starts no touch, so the motion and the release that follow have nothing to move or
    // end.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 20, 350, SDL_BUTTON_RIGHT);
    pushMouseMotion(40, 300);
    pushMouseButton(SDL_MOUSEBUTTONUP, 80, 200, SDL_BUTTON_RIGHT);
    view_->pollEvents();
    EXPECT_TRUE(touches_.empty());
}

// Once focus is gone the release may go to another window, so the touch is cancelled at once
// instead of staying down. The cancel carries the last known position, 40,100.
TEST_F(GLViewSDLTest, LosingFocusMidDragCancelsTheTouch) {
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 20, 350);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushMouseMotion(40, 300);
    pushMouseButton(SDL_MOUSEBUTTONUP, 80, 200);
    view_->pollEvents();
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 0 40,100", "cancelled 0 40,100"}));
    // The later motion and release must not bring the touch back or leave it counted.
    EXPECT_EQ(view_->getActiveTouchCount(), 0u);
}

// Escape and Backspace both arrive as KEY_BACK, so a listener cannot tell them apart and handles
// one key for going back.
TEST_F(GLViewSDLTest, KeysArriveTranslatedWithTheBackKeyForEscapeAndBackspace) {
    struct Case {
        SDL_Keycode key;
        KeyCode code;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, KeyCode::KEY_BACK},
                          {SDLK_BACKSPACE, KeyCode::KEY_BACK},
                          {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
                          {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
                          {SDLK_UP, KeyCode::KEY_UP_ARROW},
                          {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
                          {SDLK_a, KeyCode::KEY_A},
                          {SDLK_z, KeyCode::KEY_Z},
                          {SDLK_0, KeyCode::KEY_0},
                          {SDLK_F1, KeyCode::KEY_F1},
                          {SDLK_RETURN, KeyCode::KEY_ENTER},
                          {SDLK_LALT, KeyCode::KEY_ALT}}) {
        // The log outlives the loop pass. Without clearing it, the second key would be compared
        // with its own entries plus those of the first.
        keys_.clear();
        pushKeyStroke(c.key);
        view_->pollEvents();
        EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{c.code, true}, {c.code, false}}))
            << SDL_GetKeyName(c.key);
    }
}

// A held key gives one press and one release however often the system repeats it. Caps Lock has no
// translation, and both its press and its release are dropped, so no listener sees half a stroke.
TEST_F(GLViewSDLTest, AutoRepeatAndUnknownKeysAreDropped) {
    pushKey(SDL_KEYDOWN, SDLK_UP);
    pushKey(SDL_KEYDOWN, SDLK_UP, KMOD_NONE, 1);
    pushKey(SDL_KEYDOWN, SDLK_UP, KMOD_NONE, 1);
    pushKey(SDL_KEYUP, SDLK_UP);
    pushKeyStroke(SDLK_CAPSLOCK);
    view_->pollEvents();
    EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::KEY_UP_ARROW, true},
                                                            {KeyCode::KEY_UP_ARROW, false}}));
}

TEST_F(GLViewSDLTest, F11AndAltEnterToggleFullscreenAndAreNotPassedOn) {
    ASSERT_FALSE(view_->isFullscreen());
    // The stroke has a press and a release, yet fullscreen must change once. If both toggled, the
    // window would be back where it started by the next check.
    pushKeyStroke(SDLK_F11);
    view_->pollEvents();
    EXPECT_TRUE(view_->isFullscreen());
    // The release below carries no modifier, so it cannot be recognised as part of the shortcut by
    // itself. The view has to remember that it took the press, or listeners would get a release of
    // Enter without a press.
    pushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_RETURN);  // Alt may be let go first: the release is still taken
    view_->pollEvents();
    EXPECT_FALSE(view_->isFullscreen());
    EXPECT_TRUE(keys_.empty());
    // The frame follows the window in and out of fullscreen.
    int width = 0;
    int height = 0;
    // The drawable size is in pixels, as is the frame size. Comparing with what SDL reports now
    // keeps the check free of the display's own size.
    SDL_GL_GetDrawableSize(view_->getWindow(), &width, &height);
    EXPECT_EQ(view_->getFrameSize().width, width);
    EXPECT_EQ(view_->getFrameSize().height, height);
}

TEST_F(GLViewSDLTest, CtrlQClosesTheWindowAndIsNotPassedOn) {
    pushKeyStroke(SDLK_q);  // a plain q is a key like any other
    view_->pollEvents();
    EXPECT_FALSE(view_->windowShouldClose());
    EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::KEY_Q, true},
                                                            {KeyCode::KEY_Q, false}}));
    keys_.clear();
    // The right Ctrl key is used here, so the shortcut must not depend on the left one. As with
    // Alt+Enter, the release comes without the modifier and still has to be taken.
    pushKey(SDL_KEYDOWN, SDLK_q, KMOD_RCTRL);
    pushKey(SDL_KEYUP, SDLK_q);
    view_->pollEvents();
    // The shortcut raises the flag the main loop looks at, as a click on the close button does.
    EXPECT_TRUE(view_->windowShouldClose());
    EXPECT_TRUE(keys_.empty());
}

// Escape must not leave fullscreen as it does in many programs. The game would otherwise lose its
// back key there, and F11 or Alt+Enter already lead out.
TEST_F(GLViewSDLTest, EscapeInFullscreenIsStillTheBackKey) {
    view_->setFullscreen(true);
    pushKeyStroke(SDLK_ESCAPE);
    view_->pollEvents();
    EXPECT_TRUE(view_->isFullscreen());
    EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::KEY_BACK, true},
                                                            {KeyCode::KEY_BACK, false}}));
}

/// Controller events as SDL reports them; `which` is a joystick instance id.
void pushControllerButton(Uint32 type, Uint8 button, SDL_JoystickID which = 7) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = which;
    event.cbutton.button = button;
    // State and type are kept in agreement, as in events from SDL. No controller is opened for the
    // made-up ids, so the view has to work from the events alone.
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// SDL gives stick positions from -32768 to 32767, negative for left and up. The value 0 is a stick
// at rest.
void pushControllerAxis(Uint8 axis, Sint16 value, SDL_JoystickID which = 7) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = which;
    event.caxis.axis = axis;
    event.caxis.value = value;
    SDL_PushEvent(&event);
}

// The B and Back buttons share KEY_BACK with Escape. The directional pad has key codes of its own,
// distinct from the keyboard's arrow keys.
TEST_F(GLViewSDLTest, AControllersDpadAndBackButtonsArriveAsKeys) {
    struct Case {
        Uint8 button;
        KeyCode code;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::KEY_DPAD_LEFT},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::KEY_DPAD_RIGHT},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::KEY_DPAD_UP},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::KEY_DPAD_DOWN},
                          {SDL_CONTROLLER_BUTTON_B, KeyCode::KEY_BACK},
                          {SDL_CONTROLLER_BUTTON_BACK, KeyCode::KEY_BACK}}) {
        keys_.clear();
        pushControllerButton(SDL_CONTROLLERBUTTONDOWN, c.button);
        pushControllerButton(SDL_CONTROLLERBUTTONUP, c.button);
        view_->pollEvents();
        EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{c.code, true}, {c.code, false}}))
            << SDL_GameControllerGetStringForButton(
                   static_cast<SDL_GameControllerButton>(c.button));
    }
    // The A button has no translation, so neither its press nor its release is passed on.
    keys_.clear();
    pushControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    pushControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    view_->pollEvents();
    EXPECT_TRUE(keys_.empty());
}

TEST_F(GLViewSDLTest, TheLeftStickSwipesOncePerPushOnEachControllerOfItsOwn) {
    // The stick acts like a key: far enough out is a press, back at the middle is the release. The
    // next event goes further the same way and must not press again; its -32768 has no positive
    // counterpart in 16 bits, so the extreme is worth covering.
    pushControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pushControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);    // still the same push
    pushControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000, 8);  // another pad at once
    pushControllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);    // the right stick: nothing
    pushControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    view_->pollEvents();
    // Controller 7 goes from -30000 through -32768 to 0, which gives one press and one release of
    // left. Controller 8 is pushed down and stays there, so its press has no release yet; the
    // state is kept per controller.
    EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::KEY_DPAD_LEFT, true},
                                                            {KeyCode::KEY_DPAD_DOWN, true},
                                                            {KeyCode::KEY_DPAD_LEFT, false}}));
    // Pulled out mid-push: the held key is let go. A device index SDL does not know is no
    // controller to open.
    keys_.clear();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal this number is the instance id, the same one the axis events carry. For an
    // added controller, below, it is a device index instead.
    removed.cdevice.which = 8;
    SDL_PushEvent(&removed);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;
    SDL_PushEvent(&added);
    view_->pollEvents();
    // Just the key held by controller 8 is released. Controller 7 had let go already, and the
    // unknown index 99 adds no keys.
    EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::KEY_DPAD_DOWN, false}}));
}

TEST_F(GLViewSDLTest, AResizeRecomputesTheDesignResolution) {
    // 300 x 400 is allowed because the minimum of this window is its opening size, 225 x 400.
    SDL_SetWindowSize(view_->getWindow(), 300, 400);
    view_->pollEvents();
    EXPECT_EQ(view_->getFrameSize().width, 300);
    EXPECT_EQ(view_->getFrameSize().height, 400);
    // The width stays fixed and the height follows the new shape: 450 / 300 = 1.5 units a pixel,
    // and 400 * 1.5 = 600.
    EXPECT_FLOAT_EQ(view_->getDesignResolutionSize().width, 450.0f);
    EXPECT_FLOAT_EQ(view_->getDesignResolutionSize().height, 600.0f);
    EXPECT_EQ(Director::getInstance()->getVisibleSize().height, 600.0f);
    // Touches map through the new scale (1.5 design units a pixel).
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 300);
    pushMouseButton(SDL_MOUSEBUTTONUP, 100, 300);
    view_->pollEvents();
    // Window point (100, 300) gives 100 * 1.5 = 150 across and (400 - 300) * 1.5 = 150 up. With
    // the old scale of two it would be 200,200.
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 0 150,150", "ended 0 150,150"}));
}

TEST_F(GLViewSDLTest, MinimisingStopsTheAnimationAndRestoringStartsIt) {
    Director* director = Director::getInstance();
    ASSERT_TRUE(director->isAnimationRunning());
    // Either event alone puts the view in the background, and a restore ends both. There is no
    // Application in this test, so the view has to stop and start the director by itself.
    for (Uint8 away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        pushWindowEvent(away);
        view_->pollEvents();
        EXPECT_TRUE(view_->isInBackground());
        EXPECT_FALSE(director->isAnimationRunning());
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        view_->pollEvents();
        EXPECT_FALSE(view_->isInBackground());
        EXPECT_TRUE(director->isAnimationRunning());
    }
}

/// Records the hooks the window calls.
class HookApplication : public Application {
public:
    // Needed to make the class complete. The test using it does not launch the application.
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }
    std::vector<std::string> hooks;
};

TEST_F(GLViewSDLTest, MinimisingCallsTheApplicationHooksOncePerChange) {
    // The object is neither launched nor handed to the view. Constructing it is enough for the
    // window to find it and call its hooks.
    HookApplication app;
    // Some systems report both events for one action. The second finds the view in the background
    // already and must not call the hook again; the same goes for the shown and restored pair on
    // the way back.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    view_->pollEvents();
    EXPECT_FALSE(Director::getInstance()->isAnimationRunning());
    pushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    view_->pollEvents();
    EXPECT_TRUE(Director::getInstance()->isAnimationRunning());
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"background", "foreground"}));
}

/// Launches into the fixture's window with a scene, frames unpaced and no idle sleep.
class RestingApplication : public Application {
public:
    // Without pacing and idle waits, runFrame() returns without sleeping, so tests can step
    // through many frames quickly.
    RestingApplication() {
        setFramePacing(false);
        setIdleWait(0);
    }
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
};

TEST_F(GLViewSDLTest, WithoutFocusTheGameRestsAndOnlyRepaintsWhenAsked) {
    RestingApplication app;
    ASSERT_TRUE(app.launch());
    Director* director = Director::getInstance();
    ASSERT_TRUE(app.runFrame());
    ASSERT_TRUE(app.runFrame());
    // Time and drawn frames are noted while the game still runs. Resting must leave both exactly
    // as they are.
    const double time = director->getTotalTime();
    const std::uint64_t drawn = director->getTotalFrames();
    EXPECT_GT(time, 0.0);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(app.runFrame());
    // runFrame() has to run once after the event, since it is the frame that reads the queue and
    // goes to rest. It still returns true: resting does not end the loop.
    EXPECT_TRUE(app.isResting());
    EXPECT_TRUE(AudioEngine::isSuspended());
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(app.runFrame());
    }
    EXPECT_EQ(director->getTotalFrames(), drawn);  // nothing drawn
    EXPECT_DOUBLE_EQ(director->getTotalTime(), time);

    // Uncovered: one still frame, the clock still standing.
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(app.runFrame());
    // The second pass draws nothing more, because one exposure asks for one repaint. Without that
    // the total would be drawn + 2.
    ASSERT_TRUE(app.runFrame());
    EXPECT_EQ(director->getTotalFrames(), drawn + 1);
    EXPECT_DOUBLE_EQ(director->getTotalTime(), time);
    // If drawing with the clock stopped involves pausing the director, the pause must not outlast
    // that frame.
    EXPECT_FALSE(director->isPaused());
    // The application keeps its own count of frames, apart from the director's total, so it is
    // noted anew after the still repaint.
    const std::uint64_t counted = app.getFrameCount();

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(app.runFrame());
    EXPECT_FALSE(app.isResting());
    EXPECT_FALSE(AudioEngine::isSuspended());
    EXPECT_EQ(app.getFrameCount(), counted + 1);
    // The first frame back takes one interval, not the time spent away.
    EXPECT_NEAR(director->getTotalTime(), time + director->getAnimationInterval(), 1e-6);
}

TEST_F(GLViewSDLTest, MinimisedTheGameRestsWithItsSoundsSuspended) {
    RestingApplication app;
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.runFrame());
    const std::uint64_t drawn = Director::getInstance()->getTotalFrames();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // This is where minimising differs from losing focus: the same event would bring one repaint
    // there.
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);  // nothing to repaint while minimised
    ASSERT_TRUE(app.runFrame());
    ASSERT_TRUE(app.runFrame());
    EXPECT_TRUE(app.isInBackground());
    EXPECT_TRUE(AudioEngine::isSuspended());
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), drawn);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(app.runFrame());
    EXPECT_FALSE(AudioEngine::isSuspended());
    // One frame is drawn after the return. The exposure received while minimised has not added
    // another.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), drawn + 1);
}

TEST_F(GLViewSDLTest, SoundDevicesComingAndGoingReachTheAudioEngine) {
    // The last argument, 0, keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never make noise when run by hand
    // An engine left running by an earlier test would keep its backend, so it is shut down before
    // lazyInit() starts it again.
    AudioEngine::end();
    ASSERT_TRUE(AudioEngine::lazyInit());
    // The device events matter to a backend that uses a real SDL device. With a silent fallback in
    // its place the steps below would prove nothing, so the test stops here.
    ASSERT_STREQ(AudioEngine::getBackend()->getName(), "sdl_mixer");
    SDL_Event event{};
    event.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.iscapture = 1;  // a microphone: none of the game's business
    SDL_PushEvent(&event);
    view_->pollEvents();
    EXPECT_FALSE(AudioEngine::isWaitingForDevice());
    // The same variable can be changed and pushed again because the queue holds copies.
    event.adevice.iscapture = 0;
    SDL_PushEvent(&event);
    view_->pollEvents();
    EXPECT_TRUE(AudioEngine::isWaitingForDevice());
    event.type = SDL_AUDIODEVICEADDED;
    SDL_PushEvent(&event);
    view_->pollEvents();
    EXPECT_FALSE(AudioEngine::isWaitingForDevice());
    EXPECT_STREQ(AudioEngine::getBackend()->getName(), "sdl_mixer");
    // The engine is static, so it is ended here to keep the test's audio state out of the tests
    // that follow.
    AudioEngine::end();
}

TEST_F(GLViewSDLTest, ClosingTheWindowAsksTheLoopToEnd) {
    EXPECT_FALSE(view_->windowShouldClose());
    // The close event sets the flag and leaves the window open. Tearing it down is left to the
    // loop's end.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    view_->pollEvents();
    EXPECT_TRUE(view_->windowShouldClose());
}

TEST_F(GLViewSDLTest, DrawsThroughTheGLRendererItInstalled) {
    auto* renderer = dynamic_cast<GLRenderer*>(Director::getInstance()->getRenderer());
    ASSERT_NE(renderer, nullptr);
    renderer->setClearColor(Color4F{0.0f, 0.0f, 1.0f, 1.0f});
    Director::getInstance()->runWithScene(Scene::create());
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    // Captured before swapBuffers(), because the contents of the back buffer are undefined after a
    // swap unless it is told to keep them.
    const Image frame = renderer->captureFrame();
    ASSERT_EQ(frame.getWidth(), WINDOW_WIDTH);
    ASSERT_EQ(frame.getHeight(), WINDOW_HEIGHT);
    // Pixels are packed with red in the highest byte and alpha in the lowest, so opaque blue is
    // 0x0000ffff.
    EXPECT_EQ(frame.getPixel(10, 10), 0x0000ffffu);
    // The opposite corner shows that the clear covers the full drawable and not a smaller area.
    EXPECT_EQ(frame.getPixel(WINDOW_WIDTH - 1, WINDOW_HEIGHT - 1), 0x0000ffffu);
    view_->swapBuffers();
}

TEST_F(GLViewSDLTest, ARecreatedContextGetsANewRendererAndTellsEveryone) {
    int notices = 0;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Director::EVENT_RENDERER_RECREATED, [&](EventCustom*) {
            ++notices;
            // By the time anyone hears of it, the new renderer is in place.
            EXPECT_NE(dynamic_cast<GLRenderer*>(Director::getInstance()->getRenderer()), nullptr);
        });
    // Objects made in the old context are gone with it, so whoever holds textures needs the notice
    // to load them again. It must come once, after the director has the new renderer, because
    // listeners may use it at once.
    ASSERT_TRUE(view_->recreateContext());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(view_->isOpenGLReady());
    Director::getInstance()->runWithScene(Scene::create());
    // Draws and reads back a frame to show that the new renderer works, beyond merely being
    // installed.
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(Director::getInstance()->getRenderer()->captureFrame().getWidth(), WINDOW_WIDTH);
}

TEST_F(GLViewSDLTest, EndingTheViewGivesTheDirectorBackItsNullRenderer) {
    view_->end();
    // The director keeps a renderer after the window is gone, so code asking for one does not meet
    // a null pointer.
    EXPECT_NE(dynamic_cast<NullRenderer*>(Director::getInstance()->getRenderer()), nullptr);
    EXPECT_FALSE(view_->isOpenGLReady());
    EXPECT_EQ(view_->getWindow(), nullptr);
    EXPECT_TRUE(view_->windowShouldClose());
    view_->pollEvents();  // harmless on a closed view
    view_->swapBuffers();
}

TEST_F(GLViewSDLTest, EndingTheViewLeavesARendererItDidNotInstall) {
    auto mine = std::make_unique<NullRenderer>();
    // The address is taken before the move, since mine is empty afterwards. Comparing addresses
    // tells this renderer from another NullRenderer that end() might put in.
    Renderer* installed = mine.get();
    Director::getInstance()->setRenderer(std::move(mine));
    view_->end();
    EXPECT_EQ(Director::getInstance()->getRenderer(), installed);
}

TEST_F(GLViewSDLTest, RunEndsWhenTheWindowCloses) {
    /// Launches into the fixture's window and closes it after two frames.
    class ClosingApplication : public Application {
    public:
        bool applicationDidFinishLaunching() override {
            Director::getInstance()->runWithScene(Scene::create());
            return true;
        }
    } app;
    app.setFramePacing(false);
    // Taken now and captured by value, so the callback does not have to reach through the view
    // while the run is shutting it down.
    const Uint32 windowId = SDL_GetWindowID(view_->getWindow());
    app.setFrameDrawnCallback([windowId](std::uint64_t frame) {
        // Frames count from 1 and the callback runs after the drawing. The close event pushed
        // after frame 2 is read before a third is counted, so the total stays at 2.
        if (frame == 2) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = windowId;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&event);
        }
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.getFrameCount(), 2u);
    // The run has let go of the view, so view_ must not be used from here on.
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
}

// A game that ends itself (the back key on its menu): the loop stops after that frame, the
// window goes away and the run reports success.
TEST_F(GLViewSDLTest, RunEndsWhenTheDirectorEndsAndTheWindowCloses) {
    class EndingApplication : public Application {
    public:
        bool applicationDidFinishLaunching() override {
            Director::getInstance()->runWithScene(Scene::create());
            auto* keys = EventListenerKeyboard::create();
            // Ending on the release means the press has already been delivered. Both events have
            // to be pushed below, or the game would not end.
            keys->onKeyReleased = [](KeyCode code, Event*) {
                if (code == KeyCode::KEY_BACK) {
                    Director::getInstance()->end();
                }
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys,
                                                                                             1);
            return true;
        }
    } app;
    app.setFramePacing(false);
    // A guard: if the key did not end the game, the run would stop at 100 frames and fail the
    // count below instead of hanging.
    app.setFrameLimit(100);
    const Uint32 windowId = SDL_GetWindowID(view_->getWindow());
    app.setFrameDrawnCallback([windowId](std::uint64_t frame) {
        // Pushed after frame 3, the key is read during frame 4. That frame is still finished and
        // counted, unlike after a window close, where no further frame is counted.
        if (frame == 3) {
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event{};
                event.type = type;
                event.key.windowID = windowId;
                event.key.keysym.sym = SDLK_ESCAPE;
                SDL_PushEvent(&event);
            }
        }
    });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.getFrameCount(), 4u);  // the frame that read the key was the last
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
}

TEST_F(GLViewSDLTest, RunStopsAtTheFrameLimitWithMeasuredTime) {
    class LimitedApplication : public Application {
    public:
        bool applicationDidFinishLaunching() override {
            Director::getInstance()->runWithScene(Scene::create());
            return true;
        }
    } app;
    app.setFramePacing(false);
    app.setFrameLimit(3);
    std::vector<float> times;
    // Reads the step the director has just used, so times holds one entry for each drawn frame.
    app.setFrameDrawnCallback(
        [&times](std::uint64_t) { times.push_back(Director::getInstance()->getDeltaTime()); });
    EXPECT_EQ(app.run(), 0);
    ASSERT_EQ(times.size(), 3u);
    // The first frame takes one interval; the rest what the clock says, within bounds.
    EXPECT_FLOAT_EQ(times[0], 1.0f / 60.0f);
    // Unpaced frames can follow so closely that the clock shows no progress, so zero is allowed.
    // The upper bound keeps a slow machine from making one huge step.
    for (float dt : times) {
        EXPECT_GE(dt, 0.0f);
        EXPECT_LE(dt, Application::MAX_FRAME_TIME);
    }
}

}  // namespace
}  // namespace engine
