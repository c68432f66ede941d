#pragma once

#include <cstddef>

#include "action/ActionStepStrategy.h"

/// A strategy of a step without a subject: its two operations simply drop the null subject.
class SimpleActionStrategy : public ActionStepStrategy<std::nullptr_t> {
public:
    bool condition(std::nullptr_t* subject, DataHolder* holder) final { return condition(holder); }
    bool handle(AnimationBuilder* builder, std::nullptr_t* subject, DataHolder* holder) final {
        return handle(builder, holder);
    }

    virtual bool handle(AnimationBuilder* builder, DataHolder* holder) = 0;
    virtual bool condition(DataHolder* holder) { return true; }
};
