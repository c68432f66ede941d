#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

/// Scales its target from its scale when started to fixed x and y scales; it ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    /// Null: the start scale is only known once the action runs.
    ScaleTo* reverse() const override;

protected:
    ScaleTo() = default;
    friend class Create;
    bool initWithDuration(float duration, float scaleX, float scaleY);

private:
    float endX_ = 1.0f;
    float endY_ = 1.0f;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

}  // namespace engine
