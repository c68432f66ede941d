#pragma once

#include "engine/base/Create.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
}

class LevelNode;

/// The level track of the progress view: the ten level marks, found by their level type.
///
/// In the game view it waits one screen width (500) to the right of the board and slides in
/// when the player switches views.
class ProgressNode : public engine::Node {
public:
    static ProgressNode* create();

    bool init() override;

    /// Places the mark at `position` (track coordinates) on the track.
    void addLevelNode(LevelNode* node, const engine::Vec2& position);
    /// The mark of a level type; null when there is none.
    LevelNode* getLevelNode(int type) const;

    /// Into view: by (−500, 0) over 0.6 s, back in-out.
    static engine::FiniteTimeAction* initAppearAction(ProgressNode* node);
    /// Out of view: by (+500, 0) over 0.6 s, back in-out.
    static engine::FiniteTimeAction* initDisappearAction(ProgressNode* node);

protected:
    ProgressNode() = default;
    friend class engine::Create;  // runs the protected creation step
};
