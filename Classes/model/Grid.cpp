/*
 * Holds the board in two structures that complement each other: a map from cell key to gem and a
 * list of free cells. After init, addCrystal and removeCrystal are the only methods that change
 * them, and moves and merges are built from these two, which keeps each board cell in exactly one
 * of the structures. The queries read the map for gems and the list for space.
 */
#include "model/Grid.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Create.h"
#include "model/ModelRandom.h"

namespace {

// The bounds test alone would let (1.5, 0) through, whose key 15 belongs to no board cell.
bool isWholeBoardCell(const engine::Vec2& cell) {
    return Grid::isPositionInBound(cell) && std::floor(cell.x) == cell.x &&
           std::floor(cell.y) == cell.y;
}

// Exact comparison of floats works here because small whole numbers are represented exactly.
bool sameCell(const engine::Vec2& a, const engine::Vec2& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

Grid* Grid::create() {
    return engine::Create::object<Grid>();
}

bool Grid::init() {
    freeCells_.clear();
    crystals_.clear();
    for (int x = 0; x < SIZE; ++x) {
        for (int y = 0; y < SIZE; ++y) {
            freeCells_.push_back(engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
        }
    }
    return true;
}

int Grid::convertToKey(const engine::Vec2& cell) {
    // Cell (2, 3) becomes 23; one decimal digit for y is enough because rows end at 3.
    return static_cast<int>(cell.x * 10.0f + cell.y);
}

engine::Vec2 Grid::convertToPosition(int key) {
    return engine::Vec2{static_cast<float>(key / 10), static_cast<float>(key % 10)};
}

bool Grid::isPositionInBound(const engine::Vec2& cell) {
    return cell.x >= 0.0f && cell.x < static_cast<float>(SIZE) && cell.y >= 0.0f &&
           cell.y < static_cast<float>(SIZE);
}

void Grid::addCrystal(Crystal* crystal, const engine::Vec2& cell) {
    if (!crystal || !isWholeBoardCell(cell)) {
        return;
    }
    crystals_[convertToKey(cell)] = crystal;
    // When the new gem replaces another, the cell is already off the list and nothing is erased.
    freeCells_.erase(std::remove_if(freeCells_.begin(), freeCells_.end(),
                                    [&](const engine::Vec2& free) { return sameCell(free, cell); }),
                     freeCells_.end());
}

void Grid::removeCrystal(Crystal* /*crystal*/, const engine::Vec2& cell) {
    if (!isWholeBoardCell(cell)) {
        return;
    }
    // The map drops its reference here, so a caller that still needs the gem must hold its own.
    crystals_.erase(convertToKey(cell));
    // A cell is listed once at most: freeing a cell that already was free changes nothing.
    if (!isPositionAvailable(cell)) {
        freeCells_.push_back(cell);
    }
}

void Grid::moveCrystal(Crystal* crystal, const engine::Vec2& from, const engine::Vec2& to) {
    // The two cells must differ: with equal ones the removal would take away the gem just placed.
    addCrystal(crystal, to);
    removeCrystal(crystal, from);
}

void Grid::mergeCrystals(Crystal* moving, const engine::Vec2& from, Crystal* target,
                         const engine::Vec2& at) {
    if (target) {
        // The type changes on the gem itself, so the map entry of the target stays untouched.
        target->setType(target->getType() + 1);
    }
    removeCrystal(moving, from);
}

Crystal* Grid::getCrystalAt(const engine::Vec2& cell) const {
    // Has to come before the key is built: (0, 10) would yield key 10, which is the key of (1, 0).
    if (!isPositionInBound(cell)) {
        return nullptr;
    }
    auto found = crystals_.find(convertToKey(cell));
    return found == crystals_.end() ? nullptr : found->second.get();
}

bool Grid::isPositionAvailable(const engine::Vec2& cell) const {
    return std::any_of(freeCells_.begin(), freeCells_.end(),
                       [&](const engine::Vec2& free) { return sameCell(free, cell); });
}

engine::Vec2 Grid::getPosition(const Crystal* crystal) const {
    for (const auto& [key, placed] : crystals_) {
        if (placed.get() == crystal) {
            return convertToPosition(key);
        }
    }
    // This is also a real cell, so the result alone does not tell a caller that the gem is absent.
    return engine::Vec2{0.0f, 0.0f};
}

Crystal* Grid::getBestCrystal() const {
    Crystal* best = nullptr;
    int bestType = -1;
    for (const auto& [key, crystal] : crystals_) {
        // Strictly greater keeps the earlier gem on a tie: types 3, 5, 5 give the first 5.
        // Starting from -1 lets a gem of type 0 win.
        if (crystal->getType() > bestType) {
            best = crystal.get();
            bestType = crystal->getType();
        }
    }
    return best;
}

std::vector<Crystal*> Grid::getCrystalsByType(const int& type) const {
    std::vector<Crystal*> result;
    for (const auto& [key, crystal] : crystals_) {
        if (crystal->getType() == type) {
            result.push_back(crystal.get());
        }
    }
    return result;
}

std::vector<Crystal*> Grid::getCrystalsInType(int min, int max) const {
    std::vector<Crystal*> result;
    for (const auto& [key, crystal] : crystals_) {
        // Both ends are exclusive: min 1 and max 4 select types 2 and 3, and including type 0
        // takes a min of -1.
        if (crystal->getType() > min && crystal->getType() < max) {
            result.push_back(crystal.get());
        }
    }
    return result;
}

Crystal* Grid::getRandomInType(const int& min, const int& max) const {
    const std::vector<Crystal*> candidates = getCrystalsInType(min, max);
    // Returning here keeps the upper bound below from becoming -1 and draws no random number.
    if (candidates.empty()) {
        return nullptr;
    }
    const int index = ModelRandom::uniformInt(0, static_cast<int>(candidates.size()) - 1);
    return candidates[static_cast<std::size_t>(index)];
}

engine::Vec2 Grid::getRandomAvailablePosition() const {
    if (freeCells_.empty()) {
        return engine::Vec2{0.0f, 0.0f};
    }
    const int index = ModelRandom::uniformInt(0, static_cast<int>(freeCells_.size()) - 1);
    return freeCells_[static_cast<std::size_t>(index)];
}

engine::Vec2 Grid::findFartherestPosition(const engine::Vec2& start,
                                          const engine::Vec2& direction) const {
    engine::Vec2 result = start;
    while (true) {
        // From (0, 0) in direction (1, 0) with a gem on (3, 0), the walk passes (1, 0) and ends on
        // (2, 0). The start cell itself is not tested, so a gem may stand on it.
        const engine::Vec2 next{result.x + direction.x, result.y + direction.y};
        // A step that does not move (a zero or vanishing direction) would stand on a free
        // cell forever.
        if (sameCell(next, result) || !isPositionInBound(next) || !isPositionAvailable(next)) {
            return result;
        }
        result = next;
    }
}

// Looks at direct neighbours only and ignores free cells, so a negative answer means a blocked
// board only when no cell is free either.
bool Grid::hasAvailableMerge() const {
    for (const auto& [key, crystal] : crystals_) {
        const engine::Vec2 cell = convertToPosition(key);
        for (const auto& direction : directions_) {
            const engine::Vec2 neighbour{cell.x + direction.x, cell.y + direction.y};
            // Off-board neighbours come back as null, so gems on the edge need no special case.
            const Crystal* other = getCrystalAt(neighbour);
            if (other && other->getType() == crystal->getType()) {
                return true;
            }
        }
    }
    return false;
}
