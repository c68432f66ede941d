/*
 * Keeps the sign-in state, the unlocked achievements and the leaderboard scores in memory and
 * mirrors them to one JSON file. The constructor loads that file once; later changes go through
 * setSignedIn(), unlock() and submit(), which write the whole file again through save(). Loading
 * is lenient: a bad entry is skipped, and a file that is not a JSON object is moved aside, or, if
 * it cannot be moved, left alone while saving is switched off. The screens are built from memory
 * and never touch the file.
 */
#include "platform/desktop/LocalGameService.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {

using json = nlohmann::ordered_json;

// The names the service lists, by achievement number.
const char* const ACHIEVEMENT_NAMES[LocalGameService::ACHIEVEMENT_COUNT] = {
    "FIRST STEP", "TORATI", "OUINGO",  "VERECA", "TAMPAR",    "MIRAVEL",
    "MIRAVEL X3", "SUPER",  "AWESOME", "WHAT",   "TRIPLE X3", "DOUBLE X5",
};

// Fractions, strings and other types are refused, even 1.0, which the parser holds as a float. On
// false, `out` is left as it was.
bool readInt(const json& value, int& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    // Signed or unsigned inside the json, it must fit an int to be one of ours.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // The range is checked before the cast, while the number is still 64 bits wide: 4294967297
        // would otherwise narrow to 1 and pass for a real number. The parser stores non-negative
        // integers as unsigned, so a value such as -5 takes the signed path below.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

// Null stands for both a missing key and a value that is not an object, so callers need no type
// check of their own. The pointer leads into `object` and must not outlive it.
const json* member(const json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A stamp is kept only as a short string; anything else is an unknown time.
std::string readTime(const json& object) {
    const json* time = member(object, "time");
    // The type is tested before get_ref(), which needs a string. A stamp of 64 bytes is kept and
    // one of 65 is read as unknown.
    if (time == nullptr || !time->is_string() || time->get_ref<const std::string&>().size() > 64) {
        return "";
    }
    return time->get<std::string>();
}

// Takes the result of member() directly, null included. `out` is written only when the score is a
// valid integer of zero or more, the same range submit() accepts; a bad time does not spoil a good
// score.
bool readScore(const json* entry, LocalGameService::Score& out) {
    if (entry == nullptr) {
        return false;
    }
    const json* score = member(*entry, "score");
    int value = 0;
    if (score == nullptr || !readInt(*score, value) || value < 0) {
        return false;
    }
    out = {value, readTime(*entry)};
    return true;
}

// Must keep the field names that readScore() looks for.
json writeScore(const LocalGameService::Score& score) {
    return {{"score", score.value}, {"time", score.time}};
}

bool isAchievementNumber(int number) {
    return number >= 1 && number <= LocalGameService::ACHIEVEMENT_COUNT;
}

}  // namespace

std::string LocalGameService::getAchievementName(int number) {
    // Achievements count from 1 and the table from 0: number 1 gives "FIRST STEP" and 6 gives
    // "MIRAVEL", while 0 gives an empty name.
    return isAchievementNumber(number) ? ACHIEVEMENT_NAMES[number - 1] : "";
}

LocalGameService::LocalGameService(std::string filePath, WallClock clock)
    : filePath_(std::move(filePath)),
      clock_(clock ? std::move(clock) : WallClock(std::chrono::system_clock::now)) {
    // Runs after the path and the clock are set, because load() needs both: a damaged file is
    // renamed with the current time.
    load();
}

// Signing out leaves unlocks and scores in place; it only makes unlock() and submit() refuse until
// the next sign-in.
void LocalGameService::setSignedIn(bool signedIn) {
    signedIn_ = signedIn;
    save();
}

bool LocalGameService::unlock(int achievement) {
    if (!signedIn_ || !isAchievementNumber(achievement)) {
        return false;  // like a real service: the game tries again next time
    }
    // emplace() leaves an existing entry alone, so a repeated unlock keeps its first time and
    // writes no file, yet still answers true.
    if (unlocked_.emplace(achievement, now()).second) {
        save();
    }
    return true;
}

bool LocalGameService::submit(int leaderboard, int score) {
    if (!signedIn_ || leaderboard != MIRAVEL_LEADERBOARD || score < 0) {
        return false;
    }
    const Score submitted{score, now()};
    // The first score becomes the best on insertion; later ones must beat it. Scores 5, 9 and 7 in
    // that order leave best 9 and latest 7. An equal score does not replace the best, which keeps
    // its earlier time.
    const auto [kept, first] = leaderboards_.try_emplace(leaderboard, Leaderboard{submitted, {}});
    Leaderboard& board = kept->second;
    if (!first && score > board.best.value) {
        board.best = submitted;
    }
    board.latest = submitted;
    save();
    return true;
}

const LocalGameService::Leaderboard* LocalGameService::getLeaderboard(int leaderboard) const {
    const auto found = leaderboards_.find(leaderboard);
    return found == leaderboards_.end() ? nullptr : &found->second;
}

LocalGameService::Screen LocalGameService::getAchievementsScreen() const {
    Screen screen{"ACHIEVEMENTS", ""};
    // Walks all the numbers rather than the unlocked ones, so locked achievements are listed too.
    for (int number = 1; number <= ACHIEVEMENT_COUNT; ++number) {
        screen.text += getAchievementName(number) +
                       (unlocked_.count(number) != 0 ? ": UNLOCKED\n" : ": LOCKED\n");
    }
    // The size is a true count because unlock() and load() both check the number before adding it,
    // and a number is held once.
    screen.text += std::to_string(unlocked_.size()) + " OF " + std::to_string(ACHIEVEMENT_COUNT) +
                   " UNLOCKED\n";
    return screen;
}

LocalGameService::Screen LocalGameService::getLeaderboardScreen(int leaderboard) const {
    Screen screen{leaderboard == MIRAVEL_LEADERBOARD ? "MIRAVEL LEADERBOARD"
                                                     : "LEADERBOARD " + std::to_string(leaderboard),
                  ""};
    if (const Leaderboard* board = getLeaderboard(leaderboard)) {
        screen.text = "BEST: " + std::to_string(board->best.value) + "\n" +
                      "LATEST: " + std::to_string(board->latest.value) + "\n";
    } else {
        screen.text = "NO SCORE YET\n";
    }
    return screen;
}

std::string LocalGameService::now() const {
    return formatUtcTime(clock_(), /*withMilliseconds=*/false);
}

void LocalGameService::load() {
    std::error_code error;
    // This overload reports a missing file through `error` instead of throwing.
    const auto size = std::filesystem::file_size(filePath_, error);
    if (error || size == 0) {
        return;  // no file (or an empty one): a new service
    }
    // Starts as discarded so that a file over the size cap, which is never read, takes the same
    // path below as one that does not parse.
    json kept = json::value_t::discarded;
    if (size <= static_cast<std::uintmax_t>(MAX_FILE_BYTES)) {
        kept = json::parse(engine::FileUtils::getInstance()->getDataFromFile(filePath_), nullptr,
                           /*allow_exceptions=*/false);
    }
    if (!kept.is_object()) {
        // Not ours to read, but maybe someone's to mend: keep it beside, start afresh.
        std::string stamp = now();
        // A stamp such as 2025-06-01T09:30:00Z becomes 20250601T093000Z; some file systems do not
        // allow colons in names.
        std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
        const std::string aside = filePath_ + ".damaged-" + stamp;
        std::filesystem::rename(filePath_, aside, error);
        if (error) {
            // Then it stays where it is, untouched: this run keeps nothing.
            writable_ = false;
            engine::log(
                "desktop: %s is damaged and cannot be moved aside (%s); the game service "
                "keeps nothing this run",
                filePath_.c_str(), error.message().c_str());
        } else {
            engine::log("desktop: %s is damaged; kept as %s, the game service starts afresh",
                        filePath_.c_str(), aside.c_str());
        }
        return;
    }
    // A missing field, or one of another type, leaves the starting state unchanged.
    if (const json* signedIn = member(kept, "signed_in"); signedIn && signedIn->is_boolean()) {
        signedIn_ = signedIn->get<bool>();
    }
    if (const json* achievements = member(kept, "achievements");
        achievements && achievements->is_array()) {
        for (const json& entry : *achievements) {
            int number = 0;
            // A bare number is an unlock of unknown time.
            const json* numberField = entry.is_object() ? member(entry, "number") : &entry;
            if (numberField != nullptr && readInt(*numberField, number) &&
                isAchievementNumber(number)) {
                // For a number listed twice the first entry wins. A bare number has no "time"
                // member, so readTime() gives it an empty stamp.
                unlocked_.emplace(number, readTime(entry));
            }
        }
    }
    const json* leaderboards = member(kept, "leaderboards");
    if (leaderboards != nullptr && leaderboards->is_array()) {
        for (const json& entry : *leaderboards) {
            int number = 0;
            const json* numberField = member(entry, "number");
            Leaderboard board;
            // An entry needs the known leaderboard number and a valid best score. One that fails
            // is skipped, and since save() writes from memory, it is gone from the file after the
            // next save.
            if (numberField == nullptr || !readInt(*numberField, number) ||
                number != MIRAVEL_LEADERBOARD || !readScore(member(entry, "best"), board.best)) {
                continue;
            }
            if (!readScore(member(entry, "latest"), board.latest)) {
                // Without a usable latest score the best one serves for both, so the screen has
                // two numbers to show.
                board.latest = board.best;
            }
            leaderboards_.emplace(number, board);
        }
    } else if (leaderboards != nullptr && leaderboards->is_object()) {
        // The first form of the file: leaderboard number → best total.
        const json* best = member(*leaderboards, std::to_string(MIRAVEL_LEADERBOARD).c_str());
        int score = 0;
        // A stored total of 40 becomes both best and latest, with no known time. The next save
        // writes it in the array form.
        if (best != nullptr && readInt(*best, score) && score >= 0) {
            leaderboards_.emplace(MIRAVEL_LEADERBOARD, Leaderboard{{score, ""}, {score, ""}});
        }
    }
}

void LocalGameService::save() const {
    // Cleared by load() when a damaged file could not be moved aside; a write now would replace
    // that file.
    if (!writable_) {
        return;
    }
    json achievements = json::array();
    for (const auto& [number, time] : unlocked_) {
        // The name is there for people reading the file; load() takes only the number and the
        // time.
        achievements.push_back(
            {{"number", number}, {"name", getAchievementName(number)}, {"time", time}});
    }
    json leaderboards = json::array();
    for (const auto& [number, board] : leaderboards_) {
        leaderboards.push_back({{"number", number},
                                {"best", writeScore(board.best)},
                                {"latest", writeScore(board.latest)}});
    }
    const json kept = {
        {"signed_in", signedIn_}, {"achievements", achievements}, {"leaderboards", leaderboards}};
    // A failed write keeps the previous file whole; what is kept in memory still counts.
    engine::FileUtils::getInstance()->writeDataToFile(
        kept.dump(2, ' ', false, json::error_handler_t::replace) + "\n", filePath_);
}

}  // namespace desktop
