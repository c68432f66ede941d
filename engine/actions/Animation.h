#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

/// A flip-book: sprite frames shown one after another, each for `delayPerUnit` seconds,
/// the whole run `loops` times. Played on a sprite by `Animate`.
class Animation : public Ref {
public:
    /// Null entries of `frames` are left out; `loops` below 1 count as 1.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    unsigned getLoops() const { return loops_; }
    /// frames × delay × loops, in seconds.
    float getDuration() const;

    /// Whether a stopped `Animate` puts back the frame its sprite had before.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    Animation* clone() const;
    /// The same frames in the opposite order.
    Animation* reversed() const;

protected:
    Animation() = default;
    friend class Create;
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                              unsigned loops);

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
