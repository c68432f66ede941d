#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades its target down to transparent (0) from wherever it stands.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    /// A fade-in of the same duration.
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
    friend class Create;
};

}  // namespace engine
