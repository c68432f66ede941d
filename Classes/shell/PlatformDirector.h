#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Node.h"

class PlatformBackend;

namespace engine {
class Sprite;
}

/// The game's only door to the platform: game service, invites, analytics, the device id.
///
/// A singleton node (the main scene adds it as a child). Outgoing calls go to the installed
/// backend; the platform's answers come back through `completeGameServiceSign`,
/// `completeFacebookInvite` and `failFacebookInvite`, which post the matching custom events at
/// once, so the action director handles them like any other input. The singleton drops itself
/// on the director's reset event; the next `getInstance()` makes a new one (with the same
/// backend, which outlives it). An engine reset (`EngineContext::reset`) also puts the inert
/// backend back.
class PlatformDirector : public engine::Node {
public:
    static PlatformDirector* getInstance();
    /// Installs the backend for this and every later instance (desktop, tests, phone).
    static void setBackend(std::shared_ptr<PlatformBackend> backend);
    static std::shared_ptr<PlatformBackend> getBackend();

    ~PlatformDirector() override;
    bool init() override;

    std::string getDeviceUID();
    bool unlockAchievement(int achievement);
    bool submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll);
    void initGameServiceSignIn();
    void initGameServiceSignOut();
    bool isGameServiceSignedIn();
    void openAchievements();
    void openLeaderboard(int leaderboard);
    bool initFacebookInvite();
    void completeInit();
    void logEvent(const std::string& category, const std::string& event);
    void logEvent(const std::string& category, const std::string& event,
                  const std::map<std::string, std::string>& parameters);

    // Local answers, no platform call.
    std::string getGameServiceName() const { return "PLAY GAMES"; }
    /// A new sprite of the service's icon, greyed when `gray`; null while the main sheet (which
    /// holds both frames) is not loaded.
    engine::Sprite* getGameServiceIcon(bool gray) const;
    bool isGameServiceEnabled() const { return true; }

    // The platform's callbacks: each posts its event at once.
    void completeGameServiceSign();
    void completeFacebookInvite();
    void failFacebookInvite(int errorCode);

private:
    engine::RefPtr<engine::EventListenerCustom> resetListener_;
};
