/*
 * Passes the game's outgoing platform calls to whichever backend sits in one process-wide slot,
 * and turns the platform's answers into custom events on the director's dispatcher. The slot lives
 * outside the node, so a backend can be installed before the first instance exists and stays when
 * an instance is dropped. Each call looks the slot up afresh, so a swapped backend takes effect
 * from the next call on. Nothing here locks: the slot and the instance pointer are plain shared
 * state.
 */
#include "shell/PlatformDirector.h"

#include "action/EventData.h"
#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/base/EngineContext.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "shell/InertPlatformBackend.h"

namespace {

PlatformDirector* instance = nullptr;  // holds one reference while set

// Built on first use, so it is ready however early it is asked for. It starts with the inert
// backend and null is never stored in it, which is why the forwarding methods call through it
// without a check.
std::shared_ptr<PlatformBackend>& backendSlot() {
    static std::shared_ptr<PlatformBackend> backend = std::make_shared<InertPlatformBackend>();
    return backend;
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// The bridge itself goes on the director's reset event, which an engine reset posts first;
// the reset then puts the inert platform side back. Joined on first use, once per process.
void joinEngineReset() {
    // The initialiser of a local static runs once, so the hook is added a single time although
    // every `getInstance()` and `setBackend()` passes here.
    static const bool joined = [] {
        engine::EngineContext::getInstance().addResetHook(
            [] { backendSlot() = std::make_shared<InertPlatformBackend>(); });
        return true;
    }();
    static_cast<void>(joined);
}

}  // namespace

PlatformDirector* PlatformDirector::getInstance() {
    joinEngineReset();
    if (!instance) {
        instance = engine::Create::object<PlatformDirector>();
        // A reference of the singleton's own: the node outlives a scene that held it as a child.
        instance->retain();
    }
    return instance;
}

// Null means "no platform" and puts the inert backend in. The reset hook is joined here too, so a
// backend installed before the first `getInstance()` is also taken out by an engine reset.
void PlatformDirector::setBackend(std::shared_ptr<PlatformBackend> backend) {
    joinEngineReset();
    backendSlot() = backend ? std::move(backend) : std::make_shared<InertPlatformBackend>();
}

std::shared_ptr<PlatformBackend> PlatformDirector::getBackend() {
    return backendSlot();
}

PlatformDirector::~PlatformDirector() {
    // Null when `init()` failed before the listener was made. The listener's callback captures
    // `this`, so it must leave the dispatcher before the node is gone.
    if (resetListener_) {
        dispatcher()->removeEventListener(resetListener_.get());
    }
}

bool PlatformDirector::init() {
    if (!engine::Node::init()) {
        return false;
    }
    resetListener_ = engine::EventListenerCustom::create(
        engine::Director::EVENT_RESET, [this](engine::EventCustom*) {
            // A dropped node may live on under its parent and hear another reset; the check keeps
            // it from giving up the singleton's reference twice, or from clearing a newer
            // instance.
            if (instance == this) {
                instance = nullptr;
                autorelease();  // not release(): this listener is being called right now
            }
        });
    dispatcher()->addEventListenerWithFixedPriority(resetListener_.get(), 1);
    return true;
}

std::string PlatformDirector::getDeviceUID() {
    return backendSlot()->getDeviceUID();
}

bool PlatformDirector::unlockAchievement(int achievement) {
    return backendSlot()->unlockAchievement(achievement);
}

bool PlatformDirector::submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll) {
    return backendSlot()->submitLeaderboardScore(leaderboard, madeNow, madeInAll);
}

void PlatformDirector::initGameServiceSignIn() {
    backendSlot()->gameServiceSignIn();
}
void PlatformDirector::initGameServiceSignOut() {
    backendSlot()->gameServiceSignOut();
}
bool PlatformDirector::isGameServiceSignedIn() {
    return backendSlot()->isGameServiceSignedIn();
}
void PlatformDirector::openAchievements() {
    backendSlot()->openAchievements();
}
void PlatformDirector::openLeaderboard(int leaderboard) {
    backendSlot()->openLeaderboard(leaderboard);
}
bool PlatformDirector::initFacebookInvite() {
    return backendSlot()->initFacebookInvite();
}
void PlatformDirector::completeInit() {
    backendSlot()->completeInit();
}

void PlatformDirector::logEvent(const std::string& category, const std::string& event) {
    backendSlot()->logEvent(category, event);
}

void PlatformDirector::logEvent(const std::string& category, const std::string& event,
                                const std::map<std::string, std::string>& parameters) {
    backendSlot()->logEvent(category, event, parameters);
}

engine::Sprite* PlatformDirector::getGameServiceIcon(bool gray) const {
    using TexturePacker::MainTexture;
    return engine::Sprite::createWithSpriteFrameName(gray ? MainTexture::modalIconPlay_games_gray
                                                          : MainTexture::modalIconPlay_games);
}

void PlatformDirector::completeGameServiceSign() {
    dispatcher()->dispatchCustomEvent(EventType::GAME_SERVICE_SIGN_CHANGED);
}

void PlatformDirector::completeFacebookInvite() {
    dispatcher()->dispatchCustomEvent(EventType::FACEBOOK_INVITE_COMPLETE);
}

// The only answer with data: the code travels in an `EventData<int>`, which a listener has to read
// as that type.
void PlatformDirector::failFacebookInvite(int errorCode) {
    dispatcher()->dispatchCustomEvent(EventType::FACEBOOK_INVITE_FAIL,
                                      EventData<int>::create(errorCode));
}
