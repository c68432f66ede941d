#pragma once

#include "action/ActionQueueNode.h"
#include "engine/base/Create.h"
#include "engine/math/Vec2.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class ButtonNode;
class EffortNode;

/// The hall-of-fame strip above the board: one mark per gem type on a layer of their own,
/// the two arrow buttons that scroll it by hand, and the shade over the ends.
///
/// The marks slide between five fixed slots around the type the strip is centred on; higher
/// types stand to the left. The strip is a pausable action queue: the fame rules hand its
/// scrolling to it, so it plays one move after another without holding up the board.
class FameNode : public ActionQueueNode {
public:
    static constexpr int LEFT_BUTTON_TAG = 19;
    static constexpr int RIGHT_BUTTON_TAG = 20;
    static constexpr int BUTTON_TOUCH_PRIORITY = 7;
    static constexpr int FIRST_CURRENT_TYPE = 2;

    static FameNode* create();

    bool init() override;

    /// Puts the mark on the strip's mark layer.
    void addEffortNode(EffortNode* node) const;
    /// The mark of a gem type; null for a negative type or a type without mark.
    EffortNode* getEffortNode(int type) const;

    /// The gem type the strip is centred on.
    int getCurrentType() const { return currentType_; }
    void setCurrentType(int type) { currentType_ = type; }

    static engine::Vec2 getOuterLeftEffortPosition() { return {-100.0f, 0.0f}; }
    static engine::Vec2 getInnerLeftEffortPosition() { return {125.0f, 0.0f}; }
    static engine::Vec2 getCenterEffortPosition() { return {223.0f, 0.0f}; }
    static engine::Vec2 getInnerRightEffortPosition() { return {325.0f, 0.0f}; }
    static engine::Vec2 getOuterRightEffortPosition() { return {550.0f, 0.0f}; }

    /// Back down into view from the progress view: by (0, −200) over 0.6 s, back in-out.
    static engine::FiniteTimeAction* initAppearAction(FameNode* node);
    /// Up out of view for the progress view: by (0, +200) over 0.6 s, back in-out.
    static engine::FiniteTimeAction* initDisappearAction(FameNode* node);

    engine::Node* getEffortLayer() const { return effortLayer_; }
    ButtonNode* getLeftButton() const { return leftButton_; }
    ButtonNode* getRightButton() const { return rightButton_; }

protected:
    FameNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    engine::Node* effortLayer_ = nullptr;  // children, owned by the tree
    ButtonNode* leftButton_ = nullptr;
    ButtonNode* rightButton_ = nullptr;
    int currentType_ = FIRST_CURRENT_TYPE;
};
