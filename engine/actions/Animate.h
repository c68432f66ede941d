#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;

/// Plays an `Animation` on a sprite over the animation's duration.
///
/// Frame i of n is shown from i × delay to (i + 1) × delay of each loop; the last update
/// shows the last frame. On a target that is not a sprite it does nothing. When the
/// animation asks for it, stopping (at the end or early) puts back the sprite's frame from
/// before the start.
class Animate : public ActionInterval {
public:
    /// Null when `animation` is null.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    /// The frames in the opposite order, same delay and loops.
    Animate* reverse() const override;

protected:
    Animate() = default;
    friend class Create;
    bool initWithAnimation(Animation* animation);

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    int currentFrame_ = -1;
};

}  // namespace engine
