#pragma once

#include <map>
#include <string>

#include "platform/desktop/UtcTime.h"

namespace desktop {

/// The desktop's game service: one local player, the game's twelve achievements and the
/// Miravel leaderboard, kept in one JSON file (written whole and atomically on every change).
///
/// File, "game-service.json" in the data directory:
///   {"signed_in": true,
///    "achievements": [{"number": 1, "name": "FIRST STEP", "time": "2025-06-01T09:30:00Z"}],
///    "leaderboards": [{"number": 1, "best": {"score": 3, "time": "…"},
///                      "latest": {"score": 3, "time": "…"}}]}
/// Reading is forgiving: an entry of the wrong shape or out of range is skipped and the rest is
/// kept. A file that is not a JSON object at all is moved aside (next to it, with ".damaged"
/// and the time in its name) before the service starts afresh; one that cannot be moved is
/// left alone and nothing is written this run, so nothing kept is ever overwritten.
class LocalGameService {
public:
    static constexpr int ACHIEVEMENT_COUNT = 12;
    static constexpr int MIRAVEL_LEADERBOARD = 1;
    /// A kept file larger than this is no file of ours; it is moved aside unread.
    static constexpr long long MAX_FILE_BYTES = 1 << 20;

    struct Score {
        int value = 0;
        std::string time;  // UTC, ISO 8601; "" when not known
    };
    struct Leaderboard {
        Score best;
        Score latest;
    };
    /// What one of the service's screens shows: a title and its lines.
    struct Screen {
        std::string title;
        std::string text;  // lines, each ending with '\n'
    };

    /// The achievement's name as the service lists it, "" for a number outside 1 to 12.
    static std::string getAchievementName(int number);

    /// Reads the kept file (a missing one is a new service: signed in, nothing unlocked).
    LocalGameService(std::string filePath, WallClock clock);

    bool isSignedIn() const { return signedIn_; }
    void setSignedIn(bool signedIn);

    /// Keeps the achievement with the time of its first unlock. False, and nothing kept,
    /// while signed out or for a number outside 1 to 12; an achievement unlocked again
    /// answers true and keeps its first time.
    bool unlock(int achievement);
    /// Keeps `score` as the latest of the leaderboard, and as its best when it beats it.
    /// False, and nothing kept, while signed out, for another leaderboard than the Miravel one
    /// or for a negative score.
    bool submit(int leaderboard, int score);

    /// Achievement number → time of its unlock.
    const std::map<int, std::string>& getUnlocked() const { return unlocked_; }
    /// The leaderboard's kept scores, null when nothing was submitted to it.
    const Leaderboard* getLeaderboard(int leaderboard) const;

    /// The twelve achievements in their order, each unlocked or locked.
    Screen getAchievementsScreen() const;
    Screen getLeaderboardScreen(int leaderboard) const;

private:
    void load();
    void save() const;
    std::string now() const;

    std::string filePath_;
    WallClock clock_;
    bool signedIn_ = true;  // a local service has no account to sign into: start signed in
    bool writable_ = true;  // false while a damaged file could not be moved out of the way
    std::map<int, std::string> unlocked_;
    std::map<int, Leaderboard> leaderboards_;
};

}  // namespace desktop
