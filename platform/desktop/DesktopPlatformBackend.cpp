#include "platform/desktop/DesktopPlatformBackend.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "platform/desktop/DeviceId.h"
#include "shell/PlatformDirector.h"

namespace desktop {
namespace {

constexpr char ANALYTICS_FILE[] = "analytics.jsonl";
constexpr char GAME_SERVICE_FILE[] = "game-service.json";
constexpr char SIGN_KEY[] = "desktop.game_service.sign";

}  // namespace

DesktopPlatformBackend::DesktopPlatformBackend(DesktopOptions options)
    : options_(std::move(options)) {
    load();
}

std::string DesktopPlatformBackend::getDeviceUID() {
    if (deviceId_.empty()) {
        deviceId_ = !options_.deviceIdOverride.empty()
                        ? options_.deviceIdOverride
                        : loadOrCreateDeviceId({options_.machineIdPath, options_.dataDirectory});
    }
    return deviceId_;
}

bool DesktopPlatformBackend::unlockAchievement(int achievement) {
    if (!signedIn_) {
        return false;  // like a real service: the game tries again next time
    }
    achievements_.insert(achievement);
    save();
    return true;
}

bool DesktopPlatformBackend::submitLeaderboardScore(int leaderboard, int, int madeInAll) {
    if (!signedIn_) {
        return false;
    }
    int& best = leaderboards_[leaderboard];
    if (madeInAll > best) {
        best = madeInAll;
        save();
    }
    return true;
}

void DesktopPlatformBackend::gameServiceSignIn() {
    completeSignLater(true);
}
void DesktopPlatformBackend::gameServiceSignOut() {
    completeSignLater(false);
}
bool DesktopPlatformBackend::isGameServiceSignedIn() {
    return signedIn_;
}

void DesktopPlatformBackend::completeSignLater(bool signedIn) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // The answer comes on the next tick; a backend replaced meanwhile answers nothing.
    std::weak_ptr<DesktopPlatformBackend> self = weak_from_this();
    scheduler->schedule(
        [self, signedIn](float) {
            if (auto backend = self.lock()) {
                backend->signedIn_ = signedIn;
                backend->save();
                PlatformDirector::getInstance()->completeGameServiceSign();
            }
        },
        this, 0.0f, 0, 0.0f, false, SIGN_KEY);
}

void DesktopPlatformBackend::openAchievements() {
    std::printf("achievements unlocked:");
    for (int achievement : achievements_) {
        std::printf(" %d", achievement);
    }
    std::printf("\n");
    std::fflush(stdout);
}

void DesktopPlatformBackend::openLeaderboard(int leaderboard) {
    std::printf("leaderboard %d: %d\n", leaderboard, getLeaderboardScore(leaderboard));
    std::fflush(stdout);
}

int DesktopPlatformBackend::getLeaderboardScore(int leaderboard) const {
    auto found = leaderboards_.find(leaderboard);
    return found == leaderboards_.end() ? 0 : found->second;
}

bool DesktopPlatformBackend::initFacebookInvite() {
    return false;
}  // no invites here

void DesktopPlatformBackend::completeInit() {}

void DesktopPlatformBackend::logEvent(const std::string& category, const std::string& event,
                                      const std::map<std::string, std::string>& parameters) {
    nlohmann::json line = {{"category", category}, {"event", event}};
    if (!parameters.empty()) {
        line["parameters"] = parameters;
    }
    std::ofstream out(options_.dataDirectory + ANALYTICS_FILE, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';  // a failed report changes nothing in the game
}

void DesktopPlatformBackend::load() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(
        options_.dataDirectory + GAME_SERVICE_FILE);
    if (text.empty()) {
        return;
    }
    auto kept = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!kept.is_object()) {
        return;  // a damaged file starts the local service afresh
    }
    if (kept.contains("signed_in") && kept["signed_in"].is_boolean()) {
        signedIn_ = kept["signed_in"].get<bool>();
    }
    if (kept.contains("achievements") && kept["achievements"].is_array()) {
        for (const auto& number : kept["achievements"]) {
            if (number.is_number_integer()) {
                achievements_.insert(number.get<int>());
            }
        }
    }
    if (kept.contains("leaderboards") && kept["leaderboards"].is_object()) {
        for (const auto& [board, score] : kept["leaderboards"].items()) {
            if (score.is_number_integer()) {
                leaderboards_[std::atoi(board.c_str())] = score.get<int>();
            }
        }
    }
}

void DesktopPlatformBackend::save() const {
    nlohmann::json kept = {{"signed_in", signedIn_}, {"achievements", achievements_}};
    nlohmann::json boards = nlohmann::json::object();
    for (const auto& [board, score] : leaderboards_) {
        boards[std::to_string(board)] = score;
    }
    kept["leaderboards"] = boards;
    engine::FileUtils::getInstance()->writeDataToFile(kept.dump(2) + "\n",
                                                      options_.dataDirectory + GAME_SERVICE_FILE);
}

}  // namespace desktop
