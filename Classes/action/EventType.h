#pragma once

#include <string>

/// Names of the custom events through which all input reaches the game. Posters and
/// listeners know each other only by these names.
///
/// Inline variables are initialised before any static of a file that includes this header,
/// so listener tables built at start-up may use them.
namespace EventType {

inline const std::string PLAY_AUDIO = "play_audio";
inline const std::string GAME_PAUSE = "game_suspend";
inline const std::string GAME_RESUME = "game_resume";
inline const std::string GAME_STEP = "game_step";
inline const std::string TUTORIAL_ACTION = "tutorial_action";
inline const std::string SELECT_CRYSTAL = "select_crystal";
inline const std::string REMOVE_BEST_CRYSTAL = "remove_best_crystal";
inline const std::string REMOVE_RANDOM_CRYSTAL = "remove_random_crystal";
inline const std::string REMOVE_CHOICE_CRYSTAL = "remove_choice_crystal";
inline const std::string CHEAT = "cheat";
inline const std::string CHEAT_1_APPLY = "cheat_1_apply";
inline const std::string CHEAT_2_APPLY = "cheat_2_apply";
inline const std::string CHEAT_3_APPLY = "cheat_3_apply";
inline const std::string UPGRADE = "upgrade";
inline const std::string UPGRADE_1_APPLY = "upgrade_1_apply";
inline const std::string UPGRADE_2_APPLY = "upgrade_2_apply";
inline const std::string UPGRADE_3_APPLY = "upgrade_3_apply";
inline const std::string FAME_MOVE_LEFT = "fame_move_left";
inline const std::string FAME_MOVE_RIGHT = "fame_move_right";
inline const std::string MENU_STATISTIC = "menu_statistic";
inline const std::string MENU_INFO = "menu_info";
inline const std::string FACEBOOK_INVITE_INIT = "facebook_invite_init";
inline const std::string FACEBOOK_INVITE_COMPLETE = "facebook_invite_complete";
inline const std::string FACEBOOK_INVITE_FAIL = "facebook_invite_fail";
inline const std::string MODAL_CLOSE = "modal_close";
inline const std::string MODAL_UPDATE = "modal_update";
inline const std::string MIRAVEL = "miravel";
inline const std::string REMOVE_RUNNING_ACTION = "remove_running_action";
inline const std::string MENU_GAME_SERVICE = "menu_game_service";
inline const std::string GAME_SERVICE_SIGN_CHANGED = "game_service_sign_changed";
inline const std::string GAME_SERVICE_SIGNIN = "game_service_signin";
inline const std::string GAME_SERVICE_SIGNOUT = "game_service_signout";
inline const std::string ACHIEVEMENTS = "achievements";
inline const std::string MIRAVEL_LEADERBOARD = "miravel_leaderboard";
inline const std::string AUDIO_SWITCH = "audio_switch";

}  // namespace EventType
