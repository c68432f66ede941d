#pragma once

#include <string>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/math/Color3B.h"
#include "engine/scene/Node.h"
#include "model/Crystal.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class IlluminatedSprite;

/// One gem on screen: its lit picture, a wobble when touched, `SELECT_CRYSTAL` when tapped,
/// and the timed actions with which the rules move, merge, show, hide and remove it.
///
/// The node never changes the model. Every `init…Action` but `initShakeAction` returns an
/// action already bound to this node, so whichever node ends up running it animates the gem.
class CrystalNode : public engine::Node {
public:
    static constexpr float SIZE = 85.0f;
    /// Where the picture (and a merge burst) sits: the middle of the 85 × 85 node.
    static constexpr float PICTURE_POSITION = 42.0f;
    static constexpr int TOUCH_PRIORITY = 12;

    /// The node of `crystal`: tag = gem id, 85 × 85, middle anchor, scale 0. Null for a null gem.
    static CrystalNode* create(Crystal* crystal);
    ~CrystalNode() override;

    /// The frame of a gem type ("crystal/01/crystal" … "crystal/12/crystal"); "" otherwise.
    static const std::string& getFrameName(int type);
    /// The merge-burst colour of a gem type; black for a type outside 0 … 11.
    static engine::Color3B getBurstColor(int type);

    Crystal* getCrystal() const { return crystal_.get(); }
    IlluminatedSprite* getPicture() const { return picture_; }

    /// Shows the frame of the gem's current type (after the model changed it).
    void applyCrystalType() const;

    /// Slide to `position` (board coordinates) over 0.1 s.
    static engine::FiniteTimeAction* initMoveAction(CrystalNode* node,
                                                    const engine::Vec2& position);
    /// Scale to 0, take the new type's look and burst, then pop back to 1 over 0.2 s.
    engine::FiniteTimeAction* initMergeAnimationAction();
    /// Leaves the board: removed from its parent with its actions stopped.
    static engine::FiniteTimeAction* initRemoveAction(CrystalNode* node);
    /// Scale to 1 over 0.2 s, back-out.
    static engine::FiniteTimeAction* initAppearAction(CrystalNode* node);
    /// Scale to 0 over 0.2 s, back-in.
    static engine::FiniteTimeAction* initDisappearAction(CrystalNode* node);
    /// A wobble of four 0.05 s turns (20°, −13°, 6°, 0°). Not bound: the caller runs or wraps it.
    engine::FiniteTimeAction* initShakeAction() const;
    /// Wobbles when idle and the touch lies on the gem; a moving or wobbling gem stays as it is.
    void runShakeIfNeeded(engine::Touch* touch);

    /// True while an action of its own or one bound to it (a slide, a pop, a wobble) plays,
    /// whichever node runs it: the board's slides run on the animation queue, not on the gem.
    bool isAnimating() const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

protected:
    CrystalNode() = default;
    friend class engine::Create;
    bool initWithCrystal(Crystal* crystal);

private:
    class BoundAction;

    /// Whether the touch, carried into this node's space and offset by its position, lies in
    /// the bounding box.
    bool containsTouch(engine::Touch* touch) const;
    void addMergeBurst();

    engine::RefPtr<Crystal> crystal_;
    IlluminatedSprite* picture_ = nullptr;  // a child, owned by the tree
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    int boundActionsRunning_ = 0;
};
