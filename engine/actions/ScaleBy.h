#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Multiplies its target's x and y scales by fixed factors over the duration.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    /// A scale by the inverse factors; null when a factor is 0 (a collapse cannot be undone).
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;
    friend class Create;
    bool initWithDuration(float duration, float factorX, float factorY);

private:
    float factorX_ = 1.0f;
    float factorY_ = 1.0f;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

}  // namespace engine
