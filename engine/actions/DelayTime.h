#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Does nothing for its duration: the pause between parts of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float t) override {}
    DelayTime* clone() const override;
    /// The same delay: waiting backwards is waiting.
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
    friend class Create;
};

}  // namespace engine
