#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Sets its target's position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    /// Null: the position before the jump is not known.
    Place* reverse() const override;

protected:
    Place() = default;
    friend class Create;
    bool initWithPosition(const Vec2& position);
    void execute() override;

private:
    Vec2 position_{0.0f, 0.0f};
};

}  // namespace engine
