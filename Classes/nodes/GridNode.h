#pragma once

#include <array>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class CrystalNode;
class DisablerNode;
class SelectorNode;

/// The board on screen: the board picture, a layer of selection marks under the gems, the gem
/// layer, and a layer of disabled-cell marks over them. Turns a touch on the board into one
/// `GAME_STEP` (end − start) and converts cells to board coordinates.
class GridNode : public engine::Node {
public:
    static constexpr int TOUCH_PRIORITY = 15;
    /// The pitch is uneven on purpose: the board picture's cells are.
    static constexpr std::array<int, 4> COLUMN_OFFSETS{1, 93, 185, 278};
    static constexpr std::array<int, 4> ROW_OFFSETS{3, 95, 185, 275};

    static GridNode* create();
    ~GridNode() override;

    bool init() override;

    /// The centre of a cell (whole numbers 0 … 3) in the board's coordinates; a cell outside
    /// the board gives the base point.
    engine::Vec2 convertToNodePosition(const engine::Vec2& cell) const;
    /// The cell key x × 10 + y, the tag of the cell's marks.
    static int convertToChildTag(const engine::Vec2& cell);

    /// Places the gem node at `position` (board coordinates, already converted) on the gem layer.
    void addCrystalNode(CrystalNode* node, const engine::Vec2& position) const;
    /// The gem layer's node for a gem id; null when there is none (removed already).
    CrystalNode* getCrystalNode(int id) const;
    void addSelectorNode(SelectorNode* node, const engine::Vec2& position) const;
    SelectorNode* getSelectorNode(int key) const;
    void addDisablerNode(DisablerNode* node, const engine::Vec2& position) const;
    DisablerNode* getDisablerNode(int key) const;

    /// Slide in by (+500, 0) over 0.6 s, back in-out.
    static engine::FiniteTimeAction* initAppearAction(GridNode* node);
    /// Slide out by (−500, 0) over 0.6 s, back in-out.
    static engine::FiniteTimeAction* initDisappearAction(GridNode* node);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    /// The point the cell offsets count from (computed once, from the visible area).
    const engine::Vec2& getBasePoint() const { return basePoint_; }
    engine::Node* getSelectorLayer() const { return selectorLayer_; }
    engine::Node* getCrystalLayer() const { return crystalLayer_; }
    engine::Node* getDisablerLayer() const { return disablerLayer_; }

    void onEnter() override;
    void onExit() override;

protected:
    GridNode() = default;
    friend class engine::Create;

private:
    engine::Vec2 basePoint_;
    engine::Node* selectorLayer_ = nullptr;  // children, owned by the tree
    engine::Node* crystalLayer_ = nullptr;
    engine::Node* disablerLayer_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
