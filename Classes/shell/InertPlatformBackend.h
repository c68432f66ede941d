#pragma once

#include <map>
#include <string>

#include "shell/PlatformBackend.h"

/// A platform side that does nothing: every call is taken without a word, no achievement or
/// score is accepted, nobody is signed in. Stands in where no platform is installed (a tool, a
/// test that does not care, the fuzz targets and benchmarks).
///
/// Its device id is fixed and never empty, so a save still round-trips.
class InertPlatformBackend : public PlatformBackend {
public:
    static constexpr const char* DEFAULT_DEVICE_ID = "miravel-device";

    explicit InertPlatformBackend(std::string deviceId = DEFAULT_DEVICE_ID);

    std::string getDeviceUID() override { return deviceId_; }
    bool unlockAchievement(int) override { return false; }
    bool submitLeaderboardScore(int, int, int) override { return false; }
    void gameServiceSignIn() override {}
    void gameServiceSignOut() override {}
    bool isGameServiceSignedIn() override { return false; }
    void openAchievements() override {}
    void openLeaderboard(int) override {}
    bool initFacebookInvite() override { return false; }
    void completeInit() override {}
    void logEvent(const std::string&, const std::string&) override {}
    void logEvent(const std::string&, const std::string&,
                  const std::map<std::string, std::string>&) override {}

private:
    std::string deviceId_;
};
