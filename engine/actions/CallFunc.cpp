#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::execute() {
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
