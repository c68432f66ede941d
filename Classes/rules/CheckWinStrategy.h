#pragma once

#include <array>
#include <map>
#include <string>

#include "action/SimpleActionStrategy.h"

/// The win test of a turn: the level is won when the board's best gem has exactly the level's
/// target type. A win shows the winning gem rising with the congratulation and fireworks, on
/// a level's first win flies the gem to its mark on the level track, pays the power reward,
/// counts towards the master and moves on to the next level (the last one stays current).
/// Answers whether the turn won.
class CheckWinStrategy : public SimpleActionStrategy {
public:
    /// Where the winning gem's copy rises to: above the board's middle.
    static constexpr float RISE_HEIGHT = 300.0f;
    static constexpr float RISE_SCALE = 1.2f;
    static constexpr float FLIGHT_TIME = 0.3f;
    static constexpr float FIREWORK_HOLD = 1.0f;
    static constexpr float PROGRESS_HOLD = 1.0f;
    static constexpr float POWER_DELAY = 0.5f;

    static CheckWinStrategy* create(RootNode* root);

    bool init(RootNode* root) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

    /// The congratulation text of a level: its target gem's name and "!".
    std::string getCongratulation(int levelType) const;
    /// The win sound of a gem type: one for every three levels.
    const std::string& getWinSound(int type) const;

private:
    using SimpleActionStrategy::init;

    std::map<int, std::string> levelNames_;
    std::array<std::string, 4> winSounds_;
};
