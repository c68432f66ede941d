#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Calls a function when played: how sequences hand control back to the game.
class CallFunc : public ActionInstant {
public:
    /// An empty function is allowed and does nothing when played.
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    /// The same call: played backwards, a call still happens at its point in time.
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;
    friend class Create;
    bool initWithFunction(std::function<void()> function);
    void execute() override;

private:
    std::function<void()> function_;
};

}  // namespace engine
