#pragma once

#include <array>

#include "engine/math/Vec2.h"

class Crystal;
class CrystalNode;
class Grid;
class GridNode;
class RootNode;

/// Puts a new gem into the model and its node onto the board in one go. The node starts at
/// scale 0; the caller adds its appear action.
namespace GridHelper {

/// Places `crystal` on `cell` of the grid and a new node for it on the board; returns the
/// node. Null (and nothing changed) when an argument is null or the cell is off the board.
CrystalNode* addCrystal(Grid* grid, GridNode* gridNode, Crystal* crystal, const engine::Vec2& cell);
/// A new gem of `type` (-1: a random start type) on `cell`, in the root's grid and board.
CrystalNode* addCrystal(RootNode* root, const engine::Vec2& cell, int type);
/// A new gem of a random start type on a random free cell; null when no cell is free.
CrystalNode* addRandomCrystal(RootNode* root);
/// The order one axis is walked in a move: [3, 2, 1, 0] towards the high end (d = 1),
/// else [0, 1, 2, 3].
std::array<int, 4> getTraversal(int d);

}  // namespace GridHelper
