#pragma once

#include "action/SimpleActionStrategy.h"

class ModalNode;

/// Fills the menu panel once at start-up: the title, continue (which closes the menu), the two
/// sound buttons in one place, the statistics, the game service when the platform has one,
/// and the info panel.
class InitMenuNodeStrategy : public SimpleActionStrategy {
public:
    // The buttons' tags, which are also their analytic click types.
    static constexpr int CONTINUE_TAG = 1;
    static constexpr int STATISTIC_TAG = 2;
    static constexpr int INFO_TAG = 5;
    static constexpr int GAME_SERVICE_TAG = 61;
    static constexpr int SOUND_ON_TAG = 67;
    static constexpr int SOUND_OFF_TAG = 68;

    /// The content's height with and without the game-service row; without it every row
    /// above the info button stands one row lower.
    static constexpr int CONTENT_HEIGHT = 655;
    static constexpr int CONTENT_HEIGHT_WITHOUT_SERVICE = 575;
    static constexpr float ROW = 80.0f;

    static InitMenuNodeStrategy* create(RootNode* root);

    /// Fills the menu with the game-service row when the platform has a game service.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
    /// The menu's content with or without the game-service row.
    static void fillMenu(ModalNode* menu, bool withGameService);
};
