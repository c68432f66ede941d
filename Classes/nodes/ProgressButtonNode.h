#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/math/Rect.h"
#include "nodes/ButtonNode.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

/// A bonus-group button of the board (thriftbox, master): its picture, a gauge that fills
/// upwards as the group fills, and a glow once the group is active.
///
/// Its animations play on its own queue: each `init…Action` returns an instant call that,
/// when played, hands the real animation to the button. So they never overlap on one button,
/// and the request that asked for them never waits.
class ProgressButtonNode : public ButtonNode {
public:
    static constexpr int TOUCH_PRIORITY = 7;
    static constexpr float SIZE = 100.0f;

    /// The sprites may be null (a sheet without the frames): the button then works without
    /// that picture.
    static ProgressButtonNode* create(engine::Sprite* icon, engine::Sprite* highlight,
                                      engine::Sprite* gauge, const std::string& eventName);

    /// Shows the lower `progress` (0 … 1, clamped) of the gauge picture, filled from its foot.
    void setProgress(float progress) const;
    /// Sets the flag, and the glow's opacity to full or none at once.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    /// Queues: shrink to 0.5 over 0.2 s; the gauge at `progress` (below 1 the glow goes out
    /// too); back to full size over 0.2 s, back-out.
    engine::FiniteTimeAction* initUpdateProgressAction(float progress);
    /// Queues a 0.7 s pause.
    engine::FiniteTimeAction* initDelayAction();
    /// The flag is set now, when the action is built; queues the activation sound with the
    /// glow's 0.6 s fade in.
    engine::FiniteTimeAction* initHighlightAction();
    /// Queues a wobble: 20°, −13°, 6°, 0°, 0.05 s each.
    engine::FiniteTimeAction* initShakeAction();

    engine::Sprite* getHighlight() const { return highlight_; }
    engine::Sprite* getGauge() const { return gauge_; }
    /// The gauge picture's full texture rectangle (design units), as created.
    const engine::Rect& getGaugeRect() const { return gaugeRect_; }
    float getGaugeHeight() const { return gaugeHeight_; }

    virtual bool init(engine::Sprite* icon, engine::Sprite* highlight, engine::Sprite* gauge,
                      const std::string& eventName);

protected:
    ProgressButtonNode() = default;
    friend class engine::Create;  // runs the protected creation step
    using ButtonNode::init;

private:
    /// An instant call bound to this button that hands `action` to its queue when played.
    engine::FiniteTimeAction* queueOnPlay(engine::FiniteTimeAction* action);

    engine::Sprite* highlight_ = nullptr;  // children, owned by the tree
    engine::Sprite* gauge_ = nullptr;
    engine::Rect gaugeRect_;
    bool highlighted_ = false;
    float gaugeHeight_ = 0.0f;
};
