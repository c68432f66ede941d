#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "shell/PlatformBackend.h"

namespace desktop {

/// Settings of the desktop backend; everything it keeps lives in the data directory.
struct DesktopOptions {
    std::string dataDirectory;  // ends with '/'
    std::string machineIdPath = "/etc/machine-id";
    std::string deviceIdOverride;  // --device-id; wins when not empty
};

/// The desktop's platform side. Nothing leaves the machine: the device id is derived locally,
/// analytic events are appended as JSON lines to "analytics.jsonl", and a local game service
/// keeps the sign-in state, the unlocked achievements and the Miravel leaderboard in
/// "game-service.json". Sign-in and sign-out complete on the next frame, like a real service
/// answering later, and then post the sign-changed event.
class DesktopPlatformBackend : public PlatformBackend,
                               public std::enable_shared_from_this<DesktopPlatformBackend> {
public:
    explicit DesktopPlatformBackend(DesktopOptions options);

    std::string getDeviceUID() override;
    bool unlockAchievement(int achievement) override;
    bool submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll) override;
    void gameServiceSignIn() override;
    void gameServiceSignOut() override;
    bool isGameServiceSignedIn() override;
    void openAchievements() override;
    void openLeaderboard(int leaderboard) override;
    bool initFacebookInvite() override;
    void completeInit() override;
    void logEvent(const std::string& category, const std::string& event,
                  const std::map<std::string, std::string>& parameters) override;

    const std::set<int>& getUnlockedAchievements() const { return achievements_; }
    int getLeaderboardScore(int leaderboard) const;

private:
    void load();
    void save() const;
    void completeSignLater(bool signedIn);

    DesktopOptions options_;
    std::string deviceId_;
    bool signedIn_ = true;  // a local service has no account to sign into: start signed in
    std::set<int> achievements_;
    std::map<int, int> leaderboards_;  // leaderboard → best total submitted
};

}  // namespace desktop
