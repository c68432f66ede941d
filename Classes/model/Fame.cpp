/*
 * Starts the strip at type 2, with no gem reached yet.
 */
#include "model/Fame.h"

#include <new>

#include "engine/base/Create.h"

Fame* Fame::create() {
    return engine::Create::object<Fame>();
}

bool Fame::init() {
    maxValue_ = 2;
    currentValue_ = -1;
    return true;
}
