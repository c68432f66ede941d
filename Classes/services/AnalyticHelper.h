#pragma once

#include <map>
#include <string>

class GameState;

/// Analytic reports that carry the game's state, and the names the game's numbers (button
/// tags, panel ids, level types) report under.
///
/// Reporting is fire-and-forget: nothing waits for it and nothing depends on its outcome.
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

    /// The level number (current level type − 1), the power amount and the power's two flags,
    /// built afresh for every report.
    static Parameters buildGameStateParameters(GameState* gameState);

    /// The click event of a button tag; `UNKNOWN` for a tag no button stands for.
    static std::string buttonTypeToEvent(int tag);
    /// The event of opening a panel; `UNKNOWN` for an id without a panel.
    static std::string modalTypeToEvent(int modalId);
    /// The event of completing a level (type 2 → `COMPLETE_LEVEL_01` … 11 → `…_10`).
    static std::string levelTypeToEvent(int levelType);
};
