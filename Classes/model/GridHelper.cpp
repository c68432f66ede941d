#include "model/GridHelper.h"

#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/CrystalNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "shell/RootNode.h"

namespace GridHelper {

CrystalNode* addCrystal(Grid* grid, GridNode* gridNode, Crystal* crystal,
                        const engine::Vec2& cell) {
    if (!grid || !gridNode || !crystal || !Grid::isPositionInBound(cell)) {
        return nullptr;
    }
    CrystalNode* node = CrystalNode::create(crystal);
    if (!node) {
        return nullptr;
    }
    grid->addCrystal(crystal, cell);
    gridNode->addCrystalNode(node, gridNode->convertToNodePosition(cell));
    return node;
}

CrystalNode* addCrystal(RootNode* root, const engine::Vec2& cell, int type) {
    if (!root || !root->getGameState() || !root->getGameStateNode()) {
        return nullptr;
    }
    return addCrystal(root->getGameState()->getGrid(), root->getGameStateNode()->getGridNode(),
                      Crystal::create(type), cell);
}

CrystalNode* addRandomCrystal(RootNode* root) {
    if (!root || !root->getGameState()) {
        return nullptr;
    }
    Grid* grid = root->getGameState()->getGrid();
    // With no free cell the random pick falls back to (0, 0), which may hold a gem: placing
    // a second one there would replace it in the model and leave its node orphaned on the
    // board. Adding nothing is the only sound answer.
    if (!grid || !grid->hasAvailablePosition()) {
        return nullptr;
    }
    return addCrystal(root, grid->getRandomAvailablePosition(), -1);
}

std::array<int, 4> getTraversal(int d) {
    if (d == 1) {
        return {3, 2, 1, 0};
    }
    return {0, 1, 2, 3};
}

}  // namespace GridHelper
