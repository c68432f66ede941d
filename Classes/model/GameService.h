#pragma once

#include <map>

#include "engine/base/Ref.h"

/// Which of the twelve achievements the platform's game service has confirmed, so that each
/// is unlocked only once.
class GameService : public engine::Ref {
public:
    using AchievementMap = std::map<int, bool>;

    static constexpr int FIRST_ACHIEVEMENT = 1;
    static constexpr int LAST_ACHIEVEMENT = 12;

    static GameService* create();

    bool init();

    /// True only when n is present and set.
    bool isAchieved(int number) const;
    void setAchieved(int number, bool achieved) { achievements_[number] = achieved; }
    const AchievementMap& getAchievements() const { return achievements_; }

protected:
    GameService() = default;
    friend class engine::Create;

private:
    AchievementMap achievements_;
};
