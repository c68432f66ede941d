#pragma once

#include <map>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "model/Level.h"

/// The level track: levels 2 to 11 (named by their target gem type) and the current one.
class Progress : public engine::Ref {
public:
    using LevelMap = std::map<int, engine::RefPtr<Level>>;

    static constexpr int FIRST_LEVEL = 2;
    static constexpr int LAST_LEVEL = 11;

    static Progress* create();

    bool init();

    /// The level being played; never null while the current level is 2 to 11.
    Level* getCurrentLevel() const { return getLevel(currentLevel_); }
    int getCurrentLevelType() const { return currentLevel_; }
    /// Null for a type outside 2 to 11.
    Level* getLevel(int type) const;
    const LevelMap& getLevels() const { return levels_; }

    /// Anything above 10 becomes 11, so the last level stays current once it is won. Below
    /// the first level (a missing or broken saved value) the first level is taken, so the
    /// current level always exists.
    void setCurrentLevel(int level);

    /// Whether a best gem of type t wins the current level.
    bool condition(int type) const;

protected:
    Progress() = default;
    friend class engine::Create;

private:
    LevelMap levels_;
    int currentLevel_ = FIRST_LEVEL;
};
