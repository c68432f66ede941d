/*
 * Builds the whole track of levels up front and keeps the current level's number within it, so the
 * lookup of the current level finds an entry.
 */
#include "model/Progress.h"

#include <new>

#include "engine/base/Create.h"

Progress* Progress::create() {
    return engine::Create::object<Progress>();
}

bool Progress::init() {
    levels_.clear();
    for (int type = FIRST_LEVEL; type <= LAST_LEVEL; ++type) {
        Level* level = Level::create(type);
        if (!level) {
            return false;
        }
        levels_[type] = level;
    }
    currentLevel_ = FIRST_LEVEL;
    return true;
}

Level* Progress::getLevel(int type) const {
    auto found = levels_.find(type);
    return found == levels_.end() ? nullptr : found->second.get();
}

void Progress::setCurrentLevel(int level) {
    if (level < FIRST_LEVEL) {
        currentLevel_ = FIRST_LEVEL;
    } else {
        // 10 stays 10, while 11 and above give 11.
        currentLevel_ = level <= LAST_LEVEL - 1 ? level : LAST_LEVEL;
    }
}

bool Progress::condition(int type) const {
    const Level* level = getCurrentLevel();
    // False before init has filled the map, when there is no current level.
    return level && level->condition(type);
}
