/*
 * Holds the event texts that reports carry, grouped by the part of the game they come from.
 * Strategies such as TutorialMoveGridStrategy pass a constant directly, while the tables in
 * AnalyticHelper turn numeric types and tags into one. The constants are inline variables, so all
 * sources that include the header share one object for each name. AnalyticHelper depends on that
 * lifetime when it hands out a reference to UNKNOWN.
 */
#pragma once

#include <string>

/// Event names of the analytic reports; each text equals its constant's name.
namespace AnalyticEvent {
// fallback
inline const std::string UNKNOWN = "UNKNOWN";
// tutorial
inline const std::string COMPLETE_HORIZONTAL_SWIPE = "COMPLETE_HORIZONTAL_SWIPE";
// Logged by TutorialMoveGridStrategy, which accepts a vertical swipe only after the horizontal
// one, so the two tutorial swipes are reported in that order.
inline const std::string COMPLETE_VERTICAL_SWIPE = "COMPLETE_VERTICAL_SWIPE";
inline const std::string COMPLETE_FINAL_STEP = "COMPLETE_FINAL_STEP";
// levels
inline const std::string COMPLETE_LEVEL_01 = "COMPLETE_LEVEL_01";
// The number in a level event is one below the level type that AnalyticHelper::levelTypeToEvent
// takes: type 3 gives this one.
inline const std::string COMPLETE_LEVEL_02 = "COMPLETE_LEVEL_02";
inline const std::string COMPLETE_LEVEL_03 = "COMPLETE_LEVEL_03";
inline const std::string COMPLETE_LEVEL_04 = "COMPLETE_LEVEL_04";
inline const std::string COMPLETE_LEVEL_05 = "COMPLETE_LEVEL_05";
inline const std::string COMPLETE_LEVEL_06 = "COMPLETE_LEVEL_06";
inline const std::string COMPLETE_LEVEL_07 = "COMPLETE_LEVEL_07";
inline const std::string COMPLETE_LEVEL_08 = "COMPLETE_LEVEL_08";
inline const std::string COMPLETE_LEVEL_09 = "COMPLETE_LEVEL_09";
// The highest level with an event of its own, reached from level type 11; type 12 would be
// reported as UNKNOWN.
inline const std::string COMPLETE_LEVEL_10 = "COMPLETE_LEVEL_10";
// bonuses
inline const std::string USE_CHOICE = "USE_CHOICE";
inline const std::string USE_RANDOM = "USE_RANDOM";
inline const std::string USE_BEST = "USE_BEST";
inline const std::string USE_DAILY = "USE_DAILY";
// The three cheat bonuses are bonus types 4, 5 and 6 in AnalyticHelper::bonusTypeToEvent.
inline const std::string USE_CHEAT_1 = "USE_CHEAT_1";
inline const std::string USE_CHEAT_2 = "USE_CHEAT_2";
inline const std::string USE_CHEAT_3 = "USE_CHEAT_3";
// The upgrade events stand for bonus types 7, 8 and 9, and their number is also the count of gems
// upgraded. UpgradeSelectCrystalStrategy logs them at the last pick, so a choice that was opened
// but not finished leaves no such event.
inline const std::string USE_UPGRADE_1 = "USE_UPGRADE_1";
inline const std::string USE_UPGRADE_2 = "USE_UPGRADE_2";
inline const std::string USE_UPGRADE_3 = "USE_UPGRADE_3";
// panels
inline const std::string OPEN_MENU = "OPEN_MENU";
// The panel events are looked up by modal id in AnalyticHelper::modalTypeToEvent, where the ids
// are not consecutive: this one is 2, and the menu is 0.
inline const std::string OPEN_STATISTIC = "OPEN_STATISTIC";
inline const std::string OPEN_INFO = "OPEN_INFO";
inline const std::string OPEN_DEAD_END = "OPEN_DEAD_END";
inline const std::string OPEN_CHEAT_BONUS = "OPEN_CHEAT_BONUS";
inline const std::string OPEN_UPGRADE_BONUS = "OPEN_UPGRADE_BONUS";
inline const std::string OPEN_GAME_SERVICE = "OPEN_GAME_SERVICE";
// buttons
inline const std::string CLICK_CONTINUE = "CLICK_CONTINUE";
inline const std::string CLICK_STATISTIC = "CLICK_STATISTIC";
inline const std::string CLICK_FACEBOOK = "CLICK_FACEBOOK";
inline const std::string CLICK_INFO = "CLICK_INFO";
inline const std::string CLICK_CLOSE = "CLICK_CLOSE";
inline const std::string CLICK_FAME_MOVE_LEFT = "CLICK_FAME_MOVE_LEFT";
inline const std::string CLICK_FAME_MOVE_RIGHT = "CLICK_FAME_MOVE_RIGHT";
inline const std::string CLICK_MIRAVEL = "CLICK_MIRAVEL";
// The bonus clicks are named by button tag, whereas the USE events are named by bonus type; the
// two numberings are unrelated, as tag 22 and type 1 both belong to the choice bonus.
inline const std::string CLICK_BONUS_CHOICE = "CLICK_BONUS_CHOICE";
inline const std::string CLICK_BONUS_RANDOM = "CLICK_BONUS_RANDOM";
inline const std::string CLICK_BONUS_BEST = "CLICK_BONUS_BEST";
inline const std::string CLICK_BONUS_CHEAT_1 = "CLICK_BONUS_CHEAT_1";
inline const std::string CLICK_BONUS_CHEAT_2 = "CLICK_BONUS_CHEAT_2";
inline const std::string CLICK_BONUS_CHEAT_3 = "CLICK_BONUS_CHEAT_3";
inline const std::string CLICK_BONUS_UPGRADE_1 = "CLICK_BONUS_UPGRADE_1";
inline const std::string CLICK_BONUS_UPGRADE_2 = "CLICK_BONUS_UPGRADE_2";
inline const std::string CLICK_BONUS_UPGRADE_3 = "CLICK_BONUS_UPGRADE_3";
// Apart from the numbered cheat buttons: this is tag 25, and they are tags 26 to 28.
inline const std::string CLICK_CHEAT = "CLICK_CHEAT";
inline const std::string CLICK_UPGRADE = "CLICK_UPGRADE";
inline const std::string CLICK_GAME_SERVICE = "CLICK_GAME_SERVICE";
inline const std::string CLICK_GAME_SERVICE_SIGN_IN = "CLICK_GAME_SERVICE_SIGN_IN";
inline const std::string CLICK_GAME_SERVICE_SIGN_OUT = "CLICK_GAME_SERVICE_SIGN_OUT";
inline const std::string CLICK_ACHIEVEMENTS = "CLICK_ACHIEVEMENTS";
inline const std::string CLICK_MIRAVEL_LEADERBOARD = "CLICK_MIRAVEL_LEADERBOARD";
inline const std::string CLICK_AUDIO_ON = "CLICK_AUDIO_ON";
inline const std::string CLICK_AUDIO_OFF = "CLICK_AUDIO_OFF";
// invites
inline const std::string INIT_FACEBOOK_INVITE = "INIT_FACEBOOK_INVITE";
inline const std::string COMPLETE_FACEBOOK_INVITE = "COMPLETE_FACEBOOK_INVITE";
inline const std::string FAIL_FACEBOOK_INVITE = "FAIL_FACEBOOK_INVITE";
// achievements
inline const std::string UNLOCK_FIRST_STEP = "UNLOCK_FIRST_STEP";
// The unlock events follow the achievement numbers in AnalyticHelper::achievementTypeToEvent, from
// 1 for the first step to 12 for the last entry; this one is 2.
inline const std::string UNLOCK_TORATI = "UNLOCK_TORATI";
inline const std::string UNLOCK_OUINGO = "UNLOCK_OUINGO";
inline const std::string UNLOCK_VERECA = "UNLOCK_VERECA";
inline const std::string UNLOCK_TAMPAR = "UNLOCK_TAMPAR";
inline const std::string UNLOCK_MIRAVEL = "UNLOCK_MIRAVEL";
inline const std::string UNLOCK_MIRAVEL_X3 = "UNLOCK_MIRAVEL_X3";
inline const std::string UNLOCK_SUPER = "UNLOCK_SUPER";
inline const std::string UNLOCK_AWESOME = "UNLOCK_AWESOME";
inline const std::string UNLOCK_WHAT = "UNLOCK_WHAT";
inline const std::string UNLOCK_TRIPLE_X3 = "UNLOCK_TRIPLE_X3";
inline const std::string UNLOCK_DOUBLE_X5 = "UNLOCK_DOUBLE_X5";
}  // namespace AnalyticEvent
