#pragma once

/// The panels' ids: each panel is the modal stack's child with its id as tag.
namespace ModalId {
inline constexpr int MENU = 0;
inline constexpr int STATISTIC = 2;
inline constexpr int INFO = 3;
inline constexpr int DEAD_END = 5;
inline constexpr int CHEAT_BONUS = 6;
inline constexpr int UPGRADE_BONUS = 7;
inline constexpr int GAME_SERVICE = 8;
}  // namespace ModalId
