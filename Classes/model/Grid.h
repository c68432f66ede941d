#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "model/Crystal.h"

/// The 4 × 4 board: which gem stands on which cell, which cells are free, and the queries the
/// rules ask of it. Cells are points of whole numbers 0 to 3 (x column from the left, y row
/// from the bottom); a cell's key is x × 10 + y.
///
/// The gems are kept in a map ordered by cell key, so every walk over them (best gem, merge
/// test, random candidates, saving) visits cells in ascending key order: column by column
/// from the left, bottom to top within a column. A seeded game is reproducible because of it.
///
/// The free list keeps the order of the board's history: column-major at creation, a placed
/// gem takes its cell out without reordering the rest, a freed cell goes to the end. Random
/// free cells index into it, so this order is part of the game's behaviour.
class Grid : public engine::Ref {
public:
    using CrystalMap = std::map<int, engine::RefPtr<Crystal>>;

    static constexpr int SIZE = 4;

    static Grid* create();

    bool init();

    static int convertToKey(const engine::Vec2& cell);
    static engine::Vec2 convertToPosition(int key);
    static bool isPositionInBound(const engine::Vec2& cell);

    /// Puts the gem on the cell (replacing and releasing any gem under the same key) and takes
    /// the cell out of the free list. A null gem or a cell that is not a whole-numbered board
    /// cell is ignored, so a bad saved board cannot break the free-list invariant.
    void addCrystal(Crystal* crystal, const engine::Vec2& cell);
    /// Erases whatever stands under the cell's key (the gem argument is not consulted) and
    /// appends the cell to the free list.
    void removeCrystal(Crystal* crystal, const engine::Vec2& cell);
    /// Adds at `to` before removing at `from`, so the map's reference keeps the gem alive.
    void moveCrystal(Crystal* crystal, const engine::Vec2& from, const engine::Vec2& to);
    /// The target goes up one type and keeps its id and cell; the moving gem leaves the board.
    void mergeCrystals(Crystal* moving, const engine::Vec2& from, Crystal* target,
                       const engine::Vec2& at);

    /// Null outside the board (0 ≤ x, y < 4) or on a free cell.
    Crystal* getCrystalAt(const engine::Vec2& cell) const;
    bool isPositionAvailable(const engine::Vec2& cell) const;
    bool hasAvailablePosition() const { return !freeCells_.empty(); }
    /// The cell of the gem, or (0, 0) when it is not on the board.
    engine::Vec2 getPosition(const Crystal* crystal) const;

    /// The gems by cell key, for walking the board. Removing gems while walking invalidates
    /// the walk: take a copy first (clearing, bonuses).
    const CrystalMap& getCrystals() const { return crystals_; }
    const std::vector<engine::Vec2>& getFreePositions() const { return freeCells_; }

    /// The first gem of the highest type in map order; null on an empty board.
    Crystal* getBestCrystal() const;
    std::vector<Crystal*> getCrystalsByType(const int& type) const;
    /// The gems with min < type < max, in map order.
    std::vector<Crystal*> getCrystalsInType(int min, int max) const;
    /// A uniform pick among gems with min < type < max; null when there is none.
    Crystal* getRandomInType(const int& min, const int& max) const;
    /// A uniform pick from the free list; (0, 0) when the board is full.
    engine::Vec2 getRandomAvailablePosition() const;

    /// The last free cell met stepping from start in the direction, never jumping a gem;
    /// start itself when the first step is blocked (or does not move).
    engine::Vec2 findFartherestPosition(const engine::Vec2& start,
                                        const engine::Vec2& direction) const;
    /// Whether some gem has an orthogonal neighbour of the same type.
    bool hasAvailableMerge() const;

protected:
    Grid() = default;
    friend class engine::Create;

private:
    std::vector<engine::Vec2> freeCells_;
    CrystalMap crystals_;
    // Up, right, down, left: the order in which neighbours are tested.
    std::array<engine::Vec2, 4> directions_ = {engine::Vec2{0.0f, 1.0f}, engine::Vec2{1.0f, 0.0f},
                                               engine::Vec2{0.0f, -1.0f},
                                               engine::Vec2{-1.0f, 0.0f}};
};
