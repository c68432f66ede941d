/*
 * Sends analytic events to the PlatformDirector and translates the game's numbers into event
 * names. Reports about a game in progress get a parameter map built from the game state's level
 * and power, and an error report adds its code to the same map. The translators each keep a
 * constant table and share lookUp, so a number without an entry becomes UNKNOWN instead of
 * failing. Callers translate first and pass the resulting text on, as UpgradeSelectCrystalStrategy
 * does with its bonus type.
 */
#include "services/AnalyticHelper.h"

#include <unordered_map>

#include "model/GameState.h"
#include "model/Power.h"
#include "model/Progress.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticParameter.h"
#include "shell/PlatformDirector.h"

namespace {

// Returns a reference, so the table must outlive its use: the translators pass static tables, and
// UNKNOWN is a global. Using find leaves the constant table untouched when the key is missing.
const std::string& lookUp(const std::unordered_map<int, std::string>& table, int key) {
    const auto found = table.find(key);
    return found == table.end() ? AnalyticEvent::UNKNOWN : found->second;
}

// Parameters are texts, so a boolean is sent as one of two fixed words.
const char* flag(bool value) {
    return value ? "TRUE" : "FALSE";
}

}  // namespace

void AnalyticHelper::logGameStateEvent(GameState* gameState, const std::string& category,
                                       const std::string& event) {
    PlatformDirector::getInstance()->logEvent(category, event, buildGameStateParameters(gameState));
}

void AnalyticHelper::logGameStateErrorEvent(GameState* gameState, const std::string& category,
                                            const std::string& event, int errorCode) {
    // The map is this call's own copy, so adding the error code does not affect later reports.
    Parameters parameters = buildGameStateParameters(gameState);
    parameters[AnalyticParameter::ERROR_CODE] = std::to_string(errorCode);
    PlatformDirector::getInstance()->logEvent(category, event, parameters);
}

// For events that need no game state, such as the tutorial swipes; no parameters are sent.
void AnalyticHelper::logEvent(const std::string& category, const std::string& event) {
    PlatformDirector::getInstance()->logEvent(category, event);
}

// Collects only what exists: a null game state gives an empty map, and a missing progress or power
// leaves out just its own entries. The event is still sent in these cases.
AnalyticHelper::Parameters AnalyticHelper::buildGameStateParameters(GameState* gameState) {
    Parameters parameters;
    if (!gameState) {
        return parameters;
    }
    if (const Progress* progress = gameState->getProgress()) {
        // The current level type is one above the reported number: type 2 is sent as "1", in step
        // with levelTypeToEvent, where type 2 is COMPLETE_LEVEL_01.
        parameters[AnalyticParameter::LEVEL_NUMBER] =
            std::to_string(progress->getCurrentLevelType() - 1);
    }
    if (const Power* power = gameState->getPower()) {
        parameters[AnalyticParameter::POWER_COUNT] = std::to_string(power->getAmount());
        parameters[AnalyticParameter::POWER_BOOSTED] = flag(power->isBoosted());
        parameters[AnalyticParameter::POWER_REDUCED] = flag(power->isReduced());
    }
    return parameters;
}

std::string AnalyticHelper::buttonTypeToEvent(int tag) {
    // Tag 4 has an event although no button carries it any more; the gaps are deliberate.
    static const std::unordered_map<int, std::string> events = {
        {1, AnalyticEvent::CLICK_CONTINUE},
        {2, AnalyticEvent::CLICK_STATISTIC},
        {4, AnalyticEvent::CLICK_FACEBOOK},
        {5, AnalyticEvent::CLICK_INFO},
        {6, AnalyticEvent::CLICK_CLOSE},
        {19, AnalyticEvent::CLICK_FAME_MOVE_LEFT},
        {20, AnalyticEvent::CLICK_FAME_MOVE_RIGHT},
        {21, AnalyticEvent::CLICK_MIRAVEL},
        {22, AnalyticEvent::CLICK_BONUS_CHOICE},
        {23, AnalyticEvent::CLICK_BONUS_RANDOM},
        {24, AnalyticEvent::CLICK_BONUS_BEST},
        {25, AnalyticEvent::CLICK_CHEAT},
        {26, AnalyticEvent::CLICK_BONUS_CHEAT_1},
        {27, AnalyticEvent::CLICK_BONUS_CHEAT_2},
        {28, AnalyticEvent::CLICK_BONUS_CHEAT_3},
        {29, AnalyticEvent::CLICK_UPGRADE},
        {30, AnalyticEvent::CLICK_BONUS_UPGRADE_1},
        {31, AnalyticEvent::CLICK_BONUS_UPGRADE_2},
        {32, AnalyticEvent::CLICK_BONUS_UPGRADE_3},
        {61, AnalyticEvent::CLICK_GAME_SERVICE},
        {62, AnalyticEvent::CLICK_GAME_SERVICE_SIGN_IN},
        {63, AnalyticEvent::CLICK_GAME_SERVICE_SIGN_OUT},
        {64, AnalyticEvent::CLICK_ACHIEVEMENTS},
        {65, AnalyticEvent::CLICK_MIRAVEL_LEADERBOARD},
        {67, AnalyticEvent::CLICK_AUDIO_ON},
        {68, AnalyticEvent::CLICK_AUDIO_OFF},
    };
    // The static table is built on the first call and reused. The text is returned as a copy, so
    // callers may keep or change it; tag 3 has no entry and gives UNKNOWN.
    return lookUp(events, tag);
}

// The keys are modal ids written as plain numbers, so they must stay equal to the ids the panels
// use. Ids 1 and 4 have no entry and give UNKNOWN.
std::string AnalyticHelper::modalTypeToEvent(int modalId) {
    static const std::unordered_map<int, std::string> events = {
        {0, AnalyticEvent::OPEN_MENU},         {2, AnalyticEvent::OPEN_STATISTIC},
        {3, AnalyticEvent::OPEN_INFO},         {5, AnalyticEvent::OPEN_DEAD_END},
        {6, AnalyticEvent::OPEN_CHEAT_BONUS},  {7, AnalyticEvent::OPEN_UPGRADE_BONUS},
        {8, AnalyticEvent::OPEN_GAME_SERVICE},
    };
    return lookUp(events, modalId);
}

// Keys run from 2 to 11, one above the level in the name: type 6 gives COMPLETE_LEVEL_05. Type 1
// lies below the first entry and gives UNKNOWN.
std::string AnalyticHelper::levelTypeToEvent(int levelType) {
    static const std::unordered_map<int, std::string> events = {
        {2, AnalyticEvent::COMPLETE_LEVEL_01},  {3, AnalyticEvent::COMPLETE_LEVEL_02},
        {4, AnalyticEvent::COMPLETE_LEVEL_03},  {5, AnalyticEvent::COMPLETE_LEVEL_04},
        {6, AnalyticEvent::COMPLETE_LEVEL_05},  {7, AnalyticEvent::COMPLETE_LEVEL_06},
        {8, AnalyticEvent::COMPLETE_LEVEL_07},  {9, AnalyticEvent::COMPLETE_LEVEL_08},
        {10, AnalyticEvent::COMPLETE_LEVEL_09}, {11, AnalyticEvent::COMPLETE_LEVEL_10},
    };
    return lookUp(events, levelType);
}

// Expects the type of a Bonus, not a button tag: type 8 gives USE_UPGRADE_2, the event for
// upgrading two gems. Renumbering the bonuses would require changing these keys as well.
std::string AnalyticHelper::bonusTypeToEvent(int bonusType) {
    static const std::unordered_map<int, std::string> events = {
        {1, AnalyticEvent::USE_CHOICE},    {2, AnalyticEvent::USE_RANDOM},
        {3, AnalyticEvent::USE_BEST},      {4, AnalyticEvent::USE_CHEAT_1},
        {5, AnalyticEvent::USE_CHEAT_2},   {6, AnalyticEvent::USE_CHEAT_3},
        {7, AnalyticEvent::USE_UPGRADE_1}, {8, AnalyticEvent::USE_UPGRADE_2},
        {9, AnalyticEvent::USE_UPGRADE_3},
    };
    return lookUp(events, bonusType);
}

// Achievement numbers start at 1 and follow the table without gaps up to 12, so 0 and 13 both give
// UNKNOWN.
std::string AnalyticHelper::achievementTypeToEvent(int number) {
    static const std::unordered_map<int, std::string> events = {
        {1, AnalyticEvent::UNLOCK_FIRST_STEP}, {2, AnalyticEvent::UNLOCK_TORATI},
        {3, AnalyticEvent::UNLOCK_OUINGO},     {4, AnalyticEvent::UNLOCK_VERECA},
        {5, AnalyticEvent::UNLOCK_TAMPAR},     {6, AnalyticEvent::UNLOCK_MIRAVEL},
        {7, AnalyticEvent::UNLOCK_MIRAVEL_X3}, {8, AnalyticEvent::UNLOCK_SUPER},
        {9, AnalyticEvent::UNLOCK_AWESOME},    {10, AnalyticEvent::UNLOCK_WHAT},
        {11, AnalyticEvent::UNLOCK_TRIPLE_X3}, {12, AnalyticEvent::UNLOCK_DOUBLE_X5},
    };
    return lookUp(events, number);
}
