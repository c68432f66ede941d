#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Moves its target from where it stands when started to a fixed point; it ends exactly there.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    /// Null: the start point is only known once the move runs, so there is no way back.
    MoveTo* reverse() const override;

    const Vec2& getEndPosition() const { return end_; }

protected:
    MoveTo() = default;
    friend class Create;
    bool initWithDuration(float duration, const Vec2& position);

private:
    Vec2 end_{0.0f, 0.0f};
    Vec2 start_{0.0f, 0.0f};
};

}  // namespace engine
