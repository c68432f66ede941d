#pragma once

#include <array>
#include <string>

#include "engine/base/Create.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class CrystalNode;

/// One mark of the hall-of-fame strip: the outline of a gem type, and the gem itself over it
/// once the board has reached that type.
///
/// The mark starts hidden (scale 0), and so does its gem: the fame rules show the mark when
/// the strip grows to its type and the gem when it is taken.
class EffortNode : public engine::Node {
public:
    /// The outline frame of each gem type 0 … 11, and none beyond.
    static const std::array<std::string, 13>& getFrameNames();

    /// The mark of gem type `type` (0 … 11), tagged with it; null for a negative type or when
    /// its gem node cannot be made.
    static EffortNode* create(int type);

    int getType() const { return type_; }
    CrystalNode* getCrystalNode() const { return crystalNode_; }
    /// Null for a type without outline frame, or when the sheet lacks it.
    engine::Sprite* getOutline() const { return outline_; }

    /// The gem shows (taken) or hides, at once.
    void setTaken(bool taken) const;
    /// This mark grows to full size over 0.2 s, back-out.
    engine::FiniteTimeAction* initAppearAction();
    /// The gem pops up (its appear action).
    engine::FiniteTimeAction* initTakeAction() const;
    /// The gem shrinks away (its disappear action).
    engine::FiniteTimeAction* initLoseAction();
    /// The gem hides at once.
    engine::FiniteTimeAction* initSilentLoseAction();
    /// This mark slides to `position` (strip coordinates) over 0.2 s.
    engine::FiniteTimeAction* initMoveAction(const engine::Vec2& position);

    bool init(int type);

protected:
    EffortNode() = default;
    friend class engine::Create;  // runs the protected creation step
    using engine::Node::init;

private:
    CrystalNode* crystalNode_ = nullptr;  // children, owned by the tree
    engine::Sprite* outline_ = nullptr;
    int type_ = 0;
};
