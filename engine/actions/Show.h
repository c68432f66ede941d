#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

/// Makes its target visible.
class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    /// A hide.
    ActionInstant* reverse() const override;

protected:
    Show() = default;
    friend class Create;
    void execute() override;
};

}  // namespace engine
