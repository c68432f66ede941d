#include "nodes/InitProgressNodeStrategy.h"

#include <utility>

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Progress.h"
#include "nodes/GameStateNode.h"
#include "nodes/LevelNode.h"
#include "nodes/ProgressNode.h"

namespace {

// The track climbs from the first level at the foot to the Miravel alone on top.
constexpr std::pair<int, engine::Vec2> LEVEL_POSITIONS[] = {
    {2, {103.0f, 130.0f}},  {3, {223.0f, 130.0f}},  {4, {343.0f, 130.0f}}, {5, {343.0f, 245.0f}},
    {6, {343.0f, 360.0f}},  {7, {223.0f, 245.0f}},  {8, {103.0f, 245.0f}}, {9, {103.0f, 360.0f}},
    {10, {223.0f, 360.0f}}, {11, {223.0f, 475.0f}},
};

}  // namespace

InitProgressNodeStrategy* InitProgressNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitProgressNodeStrategy>(root);
}

bool InitProgressNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    ProgressNode* progressNode =
        getGameStateNode() ? getGameStateNode()->getProgressNode() : nullptr;
    if (!progressNode) {
        return true;
    }
    const Progress* progress = getGameState()->getProgress();
    for (const auto& [type, position] : LEVEL_POSITIONS) {
        // Run once per board screen; a second run must not lay a second track over the first.
        if (!progressNode->getLevelNode(type)) {
            progressNode->addLevelNode(LevelNode::create(progress->getLevel(type)), position);
        }
    }
    return true;
}
