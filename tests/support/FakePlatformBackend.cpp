/*
 * Every operation goes through record(), which appends the call to one list in the order made, and
 * those with a result then return the matching public answer field as it stands at that moment. A
 * test can therefore change an answer between two calls. The answers do not follow the calls:
 * signing in or out is recorded but leaves signedIn as the test set it. Tests read the list back
 * whole, by name or as a count.
 */
#include "support/FakePlatformBackend.h"

#include <algorithm>
#include <utility>

std::string FakePlatformBackend::getDeviceUID() {
    record("getDeviceUID");
    return deviceId;
}

bool FakePlatformBackend::unlockAchievement(int achievement) {
    record("unlockAchievement", {std::to_string(achievement)});
    return unlockAnswer;
}

// The arguments are recorded in parameter order, so (2, 30, 450) becomes "2", "30", "450".
bool FakePlatformBackend::submitLeaderboardScore(int leaderboard, int madeNow, int madeInAll) {
    record("submitLeaderboardScore",
           {std::to_string(leaderboard), std::to_string(madeNow), std::to_string(madeInAll)});
    return leaderboardAnswer;
}

void FakePlatformBackend::gameServiceSignIn() {
    record("gameServiceSignIn");
}

void FakePlatformBackend::gameServiceSignOut() {
    record("gameServiceSignOut");
}

bool FakePlatformBackend::isGameServiceSignedIn() {
    record("isGameServiceSignedIn");
    return signedIn;
}

void FakePlatformBackend::openAchievements() {
    record("openAchievements");
}

void FakePlatformBackend::openLeaderboard(int leaderboard) {
    record("openLeaderboard", {std::to_string(leaderboard)});
}

bool FakePlatformBackend::initFacebookInvite() {
    record("initFacebookInvite");
    return inviteAnswer;
}

void FakePlatformBackend::completeInit() {
    record("completeInit");
}

void FakePlatformBackend::logEvent(const std::string& category, const std::string& event) {
    record("logEvent", {category, event});
}

void FakePlatformBackend::logEvent(const std::string& category, const std::string& event,
                                   const std::map<std::string, std::string>& parameters) {
    // The flag is passed even when the map is empty, which keeps such a call distinct from the
    // form without parameters.
    record("logEvent", {category, event}, parameters, true);
}

std::vector<FakePlatformBackend::Call> FakePlatformBackend::getCalls(
    const std::string& name) const {
    // The matches are copies, so they outlast clearCalls() and later recording.
    std::vector<Call> matching;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
                 [&name](const Call& call) { return call.name == name; });
    return matching;
}

int FakePlatformBackend::countCalls(const std::string& name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&name](const Call& call) { return call.name == name; }));
}

void FakePlatformBackend::record(std::string name, std::vector<std::string> arguments,
                                 std::map<std::string, std::string> parameters,
                                 bool withParameters) {
    calls_.push_back(
        Call{std::move(name), std::move(arguments), std::move(parameters), withParameters});
}
