#pragma once

#include <array>
#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class CrystalNode;
class Level;

/// One mark of the level track: a stone, the picture of the level's target gem, and the gem
/// itself over them once the level has been completed.
class LevelNode : public engine::Node {
public:
    /// The target pictures of level types 2 … 11, in order.
    static const std::array<std::string, 10>& getPictureNames();
    static const std::array<std::string, 3>& getStoneNames();
    /// The stone of a level type. The stones take turns along the track (levels 2, 5, 8 and 11
    /// the first, 3, 6 and 9 the second, 4, 7 and 10 the third); the choice depends on the
    /// level alone, so every board screen of a run draws the same track.
    static int getStoneIndex(int levelType);

    /// The mark of the level, tagged with its type; null without a level or for a type outside
    /// 2 … 11.
    static LevelNode* create(Level* level);

    int getType() const { return type_; }
    CrystalNode* getCrystalNode() const { return crystalNode_; }
    engine::Sprite* getStone() const { return stone_; }
    engine::Sprite* getPicture() const { return picture_; }

    /// The gem shows (completed) or hides, at once.
    void setCompleted(bool completed) const;
    /// Bound to the mark: an instant call that shows the gem.
    static engine::FiniteTimeAction* initAppearAction(LevelNode* node);

    bool init(Level* level);

protected:
    LevelNode() = default;
    friend class engine::Create;  // runs the protected creation step
    using engine::Node::init;

private:
    CrystalNode* crystalNode_ = nullptr;  // children, owned by the tree
    engine::Sprite* stone_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    int type_ = 0;
};
