#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

/// The one way reference-counted objects are made: allocate, run the init step, hand the
/// object over autoreleased. When the step fails (or memory runs out) the object is destroyed
/// and the caller gets null, with the reason in the log: the step's own line where it wrote
/// one, otherwise a line naming the class.
///
/// Every static `create…` of the engine and the game is one line on it:
///
///     return Create::object<ModalStack>();             // through init()
///     return Create::object<LoadFameStrategy>(root);    // through init(root)
///     return Create::object<MoveTo>(&MoveTo::initWithDuration, duration, position);
///
/// The step is `init(args…)` unless the first argument is itself a step: anything callable
/// as `step(T*, args…)` that answers whether the object is usable, i.e. a pointer to one of
/// T's init functions (named inside T's own `create`, so a protected one will do) or a lambda
/// that sets something up before the init proper. Classes with a protected constructor
/// declare `friend class engine::Create;`.
class Create {
public:
    template <typename T, typename... Args>
    static T* object(Args&&... args) {
        T* created = allocate<T>();
        if (!created) {
            return nullptr;
        }
        const std::uint64_t linesBefore = loggedLineCount();
        if (!runStep(created, std::forward<Args>(args)...)) {
            if (loggedLineCount() == linesBefore) {
                logFailure(typeid(T), "its init step failed");
            }
            delete created;
            return nullptr;
        }
        created->autorelease();
        return created;
    }

    /// For a class that has no init step: its constructor makes it whole.
    template <typename T>
    static T* objectWithoutInit() {
        T* created = allocate<T>();
        if (created) {
            created->autorelease();
        }
        return created;
    }

private:
    template <typename T>
    static T* allocate() {
        T* created = new (std::nothrow) T();
        if (!created) {
            logFailure(typeid(T), "out of memory");
        }
        return created;
    }

    template <typename T, typename... Args>
    static bool runStep(T* created, Args&&... args) {
        return created->init(std::forward<Args>(args)...);
    }

    template <typename T, typename Step, typename... Args>
    requires std::is_invocable_r_v<bool, Step, T*, Args...>
    static bool runStep(T* created, Step&& step, Args&&... args) {
        return std::invoke(std::forward<Step>(step), created, std::forward<Args>(args)...);
    }

    static void logFailure(const std::type_info& type, const char* why);
};

}  // namespace engine
