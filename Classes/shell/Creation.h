#pragma once

#include <new>
#include <utility>

/// The creation pattern of every game object: allocate, run the creation step `init(args…)`,
/// and hand the object back autoreleased — or destroy it and return null when the step fails.
/// The static `create(…)` functions of the game's classes are one line on top of this.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}
