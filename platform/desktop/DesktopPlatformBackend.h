#pragma once

#include <cstddef>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/DeviceId.h"
#include "platform/desktop/LocalGameService.h"
#include "platform/desktop/UtcTime.h"
#include "shell/PlatformBackend.h"

namespace desktop {

/// Settings of the desktop backend; everything it keeps lives in the data directory.
struct DesktopOptions {
    std::string dataDirectory;  // ends with '/'
    /// Where the machine's id may be, in order (see DeviceIdSource).
    std::vector<std::string> machineIdPaths = DeviceIdSource{}.machineIdPaths;
    std::string deviceIdOverride;  // --device-id; wins when not empty
    /// The analytics file's cap; at it, the file is rotated (see AnalyticsLog).
    std::size_t analyticsLimitBytes = AnalyticsLog::DEFAULT_LIMIT_BYTES;
    /// Where the time of unlocks, scores and reports comes from; the system clock when empty.
    WallClock clock;
    /// Where the service's screens go when there is no window to show them in.
    std::ostream* screenOutput = &std::cout;
};

/// The desktop's platform side. Nothing leaves the machine: the device id is derived locally,
/// analytic reports go to "analytics.jsonl" (rotated to "analytics.1.jsonl", see
/// AnalyticsLog), and a local game service keeps the sign-in state, the unlocked achievements
/// and the Miravel leaderboard in "game-service.json" (see LocalGameService).
///
/// The local service starts signed in. Sign-in and sign-out complete on the next frame, like a
/// real service answering later, and then post the sign-changed report. Its achievements and
/// leaderboard screens are a native message box over the game's window, or the same text on
/// `screenOutput` when headless. There is no invite service: an invite start answers false.
class DesktopPlatformBackend : public PlatformBackend,
                               public std::enable_shared_from_this<DesktopPlatformBackend> {
public:
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
    static constexpr const char* ANALYTICS_ROTATED_FILE = "analytics.1.jsonl";
    static constexpr const char* GAME_SERVICE_FILE = "game-service.json";

    explicit DesktopPlatformBackend(DesktopOptions options);

    std::string getDeviceUID() override;
    bool unlockAchievement(int achievement) override;
    /// Keeps the lifetime total (`madeInAll`): the Miravel leaderboard ranks Miravels made.
    bool submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll) override;
    void gameServiceSignIn() override;
    void gameServiceSignOut() override;
    bool isGameServiceSignedIn() override;
    void openAchievements() override;
    void openLeaderboard(int leaderboard) override;
    bool initFacebookInvite() override;
    void completeInit() override;
    void logEvent(const std::string& category, const std::string& event) override;
    void logEvent(const std::string& category, const std::string& event,
                  const std::map<std::string, std::string>& parameters) override;

    const LocalGameService& getGameService() const { return gameService_; }

private:
    void completeSignLater(bool signedIn);
    void show(const LocalGameService::Screen& screen);

    DesktopOptions options_;
    std::string deviceId_;
    LocalGameService gameService_;
    AnalyticsLog analytics_;
};

}  // namespace desktop
