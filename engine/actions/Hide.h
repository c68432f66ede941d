#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Makes its target invisible (it and its subtree are no longer drawn).
class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    /// A show.
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
    friend class Create;
    void execute() override;
};

}  // namespace engine
