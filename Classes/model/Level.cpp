#include "model/Level.h"

#include <new>

Level* Level::create(int type) {
    auto* level = new (std::nothrow) Level();
    if (level && level->init(type)) {
        level->autorelease();
        return level;
    }
    delete level;
    return nullptr;
}

bool Level::init(int type) {
    type_ = type;
    completed_ = false;
    return true;
}
