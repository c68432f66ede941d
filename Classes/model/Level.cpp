/*
 * Builds a level for one gem type, starting out as not won.
 */
#include "model/Level.h"

#include <new>

#include "engine/base/Create.h"

Level* Level::create(int type) {
    return engine::Create::object<Level>(type);
}

bool Level::init(int type) {
    type_ = type;
    completed_ = false;
    return true;
}
