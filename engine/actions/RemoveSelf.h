#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Removes its target from its parent, by default with cleanup (its actions and schedules
/// stop, this action's own sequence included). A target without a parent is left alone.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    /// Null: a removal cannot be played backwards.
    RemoveSelf* reverse() const override;

protected:
    RemoveSelf() = default;
    friend class Create;
    bool initWithCleanup(bool cleanup);
    void execute() override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
