#include "model/Fame.h"

#include <new>

Fame* Fame::create() {
    auto* fame = new (std::nothrow) Fame();
    if (fame && fame->init()) {
        fame->autorelease();
        return fame;
    }
    delete fame;
    return nullptr;
}

bool Fame::init() {
    maxValue_ = 2;
    currentValue_ = -1;
    return true;
}
