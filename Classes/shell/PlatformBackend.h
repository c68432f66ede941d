#pragma once

#include <map>
#include <string>

/// What stands behind the platform bridge: the phone's platform side on a phone, local
/// files on the desktop, a recorder in tests. Calls are made on the main thread; a backend
/// answers callbacks (sign-in done, invite done or failed) through `PlatformDirector`.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    /// Identifies the device, the same on every launch, never empty: it scrambles the save.
    virtual std::string getDeviceUID() = 0;
    /// True when the platform took the unlock; the game then marks the achievement.
    virtual bool unlockAchievement(int achievement) = 0;
    virtual bool submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll) = 0;
    virtual void gameServiceSignIn() = 0;
    virtual void gameServiceSignOut() = 0;
    virtual bool isGameServiceSignedIn() = 0;
    virtual void openAchievements() = 0;
    virtual void openLeaderboard(int leaderboard) = 0;
    /// True once the invite request was handed to the platform; the outcome comes later.
    virtual bool initFacebookInvite() = 0;
    virtual void completeInit() = 0;
    /// A report without parameters; the platform side has a method of its own for it.
    virtual void logEvent(const std::string& category, const std::string& event) = 0;
    virtual void logEvent(const std::string& category, const std::string& event,
                          const std::map<std::string, std::string>& parameters) = 0;
};
