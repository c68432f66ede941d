/*
 * Walks the 4×4 board cell by cell and gives each cell a selector and a disabler, both at the
 * cell's node position and both carrying the tag derived from that cell. Nodes are added without a
 * look for existing ones, so one run per grid is expected.
 */
#include "nodes/InitGridNodeStrategy.h"

#include <new>

#include "engine/base/Create.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "nodes/DisablerNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/SelectorNode.h"

InitGridNodeStrategy* InitGridNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitGridNodeStrategy>(root);
}

bool InitGridNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    GridNode* grid = getGameStateNode() ? getGameStateNode()->getGridNode() : nullptr;
    // Without a grid there is nothing to fill, and that still counts as handled.
    if (!grid) {
        return true;
    }
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const engine::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
            const int tag = GridNode::convertToChildTag(cell);
            const engine::Vec2 position = grid->convertToNodePosition(cell);
            SelectorNode* selector = SelectorNode::create();
            DisablerNode* disabler = DisablerNode::create();
            // The two marks are checked separately, so a missing one doesn't cost the cell the
            // other.
            if (selector) {
                selector->setTag(tag);
                grid->addSelectorNode(selector, position);
            }
            if (disabler) {
                disabler->setTag(tag);
                grid->addDisablerNode(disabler, position);
            }
        }
    }
    return true;
}
