/*
 * Serves the game's platform calls on this machine: achievements, scores and sign-in go to the
 * local game service, events to the analytics log. Sign-in and sign-out only schedule a callback,
 * which later changes the state and then reports it to PlatformDirector. The service's screens are
 * plain text, shown in a message box or printed. The backend must be owned by a shared_ptr: the
 * callback reaches it through a weak pointer, and without such an owner a sign request would never
 * complete.
 */
#include "platform/desktop/DesktopPlatformBackend.h"

#include <SDL.h>

#include <ostream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "platform/desktop/DeviceId.h"
#include "shell/PlatformDirector.h"

namespace desktop {
namespace {

constexpr char SIGN_KEY[] = "desktop.game_service.sign";

}  // namespace

// The parameter is moved from first, so the other members read options_ instead. This relies on
// options_ being declared before them in the class.
DesktopPlatformBackend::DesktopPlatformBackend(DesktopOptions options)
    : options_(std::move(options)),
      gameService_(options_.dataDirectory + GAME_SERVICE_FILE, options_.clock),
      analytics_(options_.dataDirectory + ANALYTICS_FILE,
                 options_.dataDirectory + ANALYTICS_ROTATED_FILE, options_.analyticsLimitBytes,
                 options_.clock) {}

std::string DesktopPlatformBackend::getDeviceUID() {
    // The id is settled on the first call and kept, so later calls read no files. The empty braces
    // below leave the host name blank, which means the system's own.
    if (deviceId_.empty()) {
        deviceId_ =
            !options_.deviceIdOverride.empty()
                ? options_.deviceIdOverride
                : loadOrCreateDeviceId({options_.machineIdPaths, {}, options_.dataDirectory});
    }
    return deviceId_;
}

bool DesktopPlatformBackend::unlockAchievement(int achievement) {
    return gameService_.unlock(achievement);
}

// The unnamed argument is the count made now; only the lifetime total is kept.
bool DesktopPlatformBackend::submitLeaderboardScore(int leaderboard, int, int madeInAll) {
    return gameService_.submit(leaderboard, madeInAll);
}

void DesktopPlatformBackend::gameServiceSignIn() {
    completeSignLater(true);
}
void DesktopPlatformBackend::gameServiceSignOut() {
    completeSignLater(false);
}
bool DesktopPlatformBackend::isGameServiceSignedIn() {
    return gameService_.isSignedIn();
}

void DesktopPlatformBackend::completeSignLater(bool signedIn) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // The answer comes on the next tick of the game clock (a second request before it replaces
    // the first); a backend replaced meanwhile answers nothing.
    std::weak_ptr<DesktopPlatformBackend> self = weak_from_this();
    scheduler->schedule(
        [self, signedIn](float) {
            if (auto backend = self.lock()) {
                // The state changes before the report, so code that reacts to it and asks
                // isGameServiceSignedIn() gets the new answer. The locked pointer keeps the
                // backend alive through both calls.
                backend->gameService_.setSignedIn(signedIn);
                PlatformDirector::getInstance()->completeGameServiceSign();
            }
        },
        this, 0.0f, 0, 0.0f, false, SIGN_KEY);
}

void DesktopPlatformBackend::openAchievements() {
    show(gameService_.getAchievementsScreen());
}

void DesktopPlatformBackend::openLeaderboard(int leaderboard) {
    show(gameService_.getLeaderboardScreen(leaderboard));
}

void DesktopPlatformBackend::show(const LocalGameService::Screen& screen) {
    // The cast gives null when there is no view or the view is of another kind; both cases fall
    // through to the text output.
    auto* window =
        dynamic_cast<engine::GLViewSDL*>(engine::Director::getInstance()->getOpenGLView());
    if (window != nullptr && window->getWindow() != nullptr) {
        // Modal over the game's window: the game waits until the player closes it, as it
        // would behind the platform's own screen.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, screen.title.c_str(),
                                     screen.text.c_str(), window->getWindow()) == 0) {
            // The player has seen the box, so the text is not printed as well.
            return;
        }
        engine::log("desktop: cannot show the %s box (%s); it goes to standard output",
                    screen.title.c_str(), SDL_GetError());
    }
    // With no stream set, the screen is dropped silently.
    if (options_.screenOutput != nullptr) {
        *options_.screenOutput << screen.title << '\n' << screen.text << std::flush;
    }
}

bool DesktopPlatformBackend::initFacebookInvite() {
    return false;  // no invite service on the desktop
}

void DesktopPlatformBackend::completeInit() {}

void DesktopPlatformBackend::logEvent(const std::string& category, const std::string& event) {
    analytics_.append(category, event, {});
}

void DesktopPlatformBackend::logEvent(const std::string& category, const std::string& event,
                                      const std::map<std::string, std::string>& parameters) {
    // The result is not passed on: the game is not told when a report is dropped.
    analytics_.append(category, event, parameters);
}

}  // namespace desktop
