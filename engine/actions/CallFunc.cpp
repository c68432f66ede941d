/*
 * Wraps a std::function as an instant action; each clone carries its own copy, including state
 * captured by value.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Create.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return Create::object<CallFunc>(&CallFunc::initWithFunction, std::move(function));
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!function_) {
        return;
    }
    function_();
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(function_);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

}  // namespace engine
