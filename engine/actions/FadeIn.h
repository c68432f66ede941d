#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades its target up to full opacity (255) from wherever it stands.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    /// A fade-out of the same duration.
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
    friend class Create;
};

}  // namespace engine
