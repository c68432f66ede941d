#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Flips its target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    /// Another flip.
    ToggleVisibility* reverse() const override;

protected:
    ToggleVisibility() = default;
    friend class Create;
    void execute() override;
};

}  // namespace engine
