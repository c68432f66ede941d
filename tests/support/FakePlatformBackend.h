#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/PlatformBackend.h"

/// A platform side for tests: records every call in order and answers as the test says.
///
/// Nothing is posted back by itself; a test plays the platform's answer by calling the
/// bridge's callbacks (`PlatformDirector::completeGameServiceSign` and the like).
class FakePlatformBackend : public PlatformBackend {
public:
    /// One recorded call: the bridge operation's backend name and its arguments as text.
    /// Both forms of `logEvent` record as "logEvent"; `withParameters` tells them apart.
    struct Call {
        std::string name;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> parameters;  // logEvent only
        bool withParameters = false;
    };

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
    void logEvent(const std::string& category, const std::string& event) override;
    void logEvent(const std::string& category, const std::string& event,
                  const std::map<std::string, std::string>& parameters) override;

    // Answers.
    std::string deviceId = "fake-device";
    bool unlockAnswer = true;
    bool leaderboardAnswer = true;
    bool signedIn = false;
    bool inviteAnswer = true;

    const std::vector<Call>& getCalls() const { return calls_; }
    /// The calls of one name, in order.
    std::vector<Call> getCalls(const std::string& name) const;
    int countCalls(const std::string& name) const;
    void clearCalls() { calls_.clear(); }

private:
    void record(std::string name, std::vector<std::string> arguments = {},
                std::map<std::string, std::string> parameters = {}, bool withParameters = false);

    std::vector<Call> calls_;
};
