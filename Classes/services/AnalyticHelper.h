#pragma once

#include <map>
#include <string>

class GameState;

/// Analytic reports that carry the game's state, and the names the game's numbers (button
/// tags, panel ids, level types, bonus types, achievement numbers) report under.
///
/// Reporting is fire-and-forget: nothing waits for it and nothing depends on its outcome.
/// Reports without parameters (a button's click, the tutorial's steps) go straight to
/// `PlatformDirector::logEvent` with their two strings, or through `logEvent` here.
class AnalyticHelper {
public:
    using Parameters = std::map<std::string, std::string>;

    /// Sends category and event with the game-state parameters. A null game state sends the
    /// report without parameters rather than dropping it.
    static void logGameStateEvent(GameState* gameState, const std::string& category,
                                  const std::string& event);
    /// The same, with the error code (decimal) as `ERROR_CODE`.
    static void logGameStateErrorEvent(GameState* gameState, const std::string& category,
                                       const std::string& event, int errorCode);
    /// Category and event alone, without parameters.
    static void logEvent(const std::string& category, const std::string& event);

    /// The level number (current level type − 1), the power amount and the power's two flags,
    /// built afresh for every report.
    static Parameters buildGameStateParameters(GameState* gameState);

    /// The click event of a button tag; `UNKNOWN` for a tag no button stands for.
    static std::string buttonTypeToEvent(int tag);
    /// The event of opening a panel; `UNKNOWN` for an id without a panel.
    static std::string modalTypeToEvent(int modalId);
    /// The event of completing a level (type 2 → `COMPLETE_LEVEL_01` … 11 → `…_10`).
    static std::string levelTypeToEvent(int levelType);
    /// The event of using a bonus, by its type: 1 `USE_CHOICE`, 2 `USE_RANDOM`, 3 `USE_BEST`,
    /// 4 to 6 `USE_CHEAT_1` to `_3`, 7 to 9 `USE_UPGRADE_1` to `_3`; `UNKNOWN` otherwise.
    /// The daily bonus has no type: it reports `USE_DAILY`.
    static std::string bonusTypeToEvent(int bonusType);
    /// The event of an achievement the platform took, by its number (1 `UNLOCK_FIRST_STEP` …
    /// 12 `UNLOCK_DOUBLE_X5`); `UNKNOWN` otherwise.
    static std::string achievementTypeToEvent(int number);
};
