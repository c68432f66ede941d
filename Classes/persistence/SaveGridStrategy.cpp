/*
 * Walks the grid's crystal map and writes a cell and a type for each entry. The map key holds the
 * cell, which Grid::convertToPosition unpacks into x and y.
 */
#include "persistence/SaveGridStrategy.h"

#include "engine/base/Create.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"

SaveGridStrategy* SaveGridStrategy::create(RootNode* root) {
    return engine::Create::object<SaveGridStrategy>(root);
}

bool SaveGridStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                              DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    // Present even when empty: an empty board is still a board.
    GridMessage* grid = message->mutable_grid();
    for (const auto& [key, crystal] : getGameState()->getGrid()->getCrystals()) {
        saveCrystal(grid->add_crystals(), key, crystal.get());
    }
    return true;
}

// The position comes back as a vector, hence the casts to whole cell numbers. A null crystal is
// written as type 0, which StateRecordGuard::isCrystalType accepts as a real type.
void SaveGridStrategy::saveCrystal(CrystalMessage* message, int key, const Crystal* crystal) {
    const engine::Vec2 cell = Grid::convertToPosition(key);
    message->set_x(static_cast<int>(cell.x));
    message->set_y(static_cast<int>(cell.y));
    message->set_type(crystal ? crystal->getType() : 0);
}
