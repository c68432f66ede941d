#pragma once

/// The tags of the tutorial's screens: each screen is the tutorial node's child with its tag.
/// The pairs of a left and a right first swipe differ only in the board column they point at.
/// There is no screen 13.
namespace TutorialScreen {
inline constexpr int GREETING = 0;
/// Asks for the horizontal swipe.
inline constexpr int HORIZONTAL_SWIPE = 1;
inline constexpr int JOINED_LEFT = 2;
inline constexpr int JOINED_RIGHT = 3;
inline constexpr int NEW_GEM_LEFT = 4;
inline constexpr int NEW_GEM_RIGHT = 5;
inline constexpr int FAME = 6;
/// Ask for the vertical swipe, over the left or the right column.
inline constexpr int VERTICAL_SWIPE_LEFT = 7;
inline constexpr int VERTICAL_SWIPE_RIGHT = 8;
inline constexpr int COLLECTION = 9;
/// Asks for the tap on the Miravel button.
inline constexpr int MIRAVEL_BUTTON = 10;
inline constexpr int POWER = 11;
/// Introduces the thriftbox and master buttons, which it lets through.
inline constexpr int BONUS_GROUPS = 12;
inline constexpr int FINAL = 14;

/// Every tag, in the order the screens are built and added.
inline constexpr int ALL[] = {GREETING,
                              HORIZONTAL_SWIPE,
                              JOINED_LEFT,
                              JOINED_RIGHT,
                              NEW_GEM_LEFT,
                              NEW_GEM_RIGHT,
                              FAME,
                              VERTICAL_SWIPE_LEFT,
                              VERTICAL_SWIPE_RIGHT,
                              COLLECTION,
                              MIRAVEL_BUTTON,
                              POWER,
                              BONUS_GROUPS,
                              FINAL};

/// The swipe screens ask for a swipe and are left only by making it.
inline constexpr bool isSwipeScreen(int tag) {
    return tag == HORIZONTAL_SWIPE || tag == VERTICAL_SWIPE_LEFT || tag == VERTICAL_SWIPE_RIGHT;
}
}  // namespace TutorialScreen
