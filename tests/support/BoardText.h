#pragma once

// A board written as text, the way tests and benchmarks lay out the saves they start from.
// Header-only; tests include it as "support/BoardText.h", the benchmarks as

#include <algorithm>
#include <string>
#include <vector>

#include "MessageProto/message.pb.h"

namespace testsupport {

/// The gem type a board character stands for: '0' … '9', then 'a' (10) and 'b' (11).
inline int gemTypeOf(char c) {
    return c >= 'a' ? 10 + (c - 'a') : c - '0';
}

/// Adds the gems of `rows` (top row first, '.' a free cell) to the save's grid, each at its
/// cell (x from the left, y from the bottom). Answers the best type on the board, −1 for none.
inline int addBoardText(GameStateMessage& message, const std::vector<std::string>& rows) {
    message.mutable_grid();
    int best = -1;
    const int height = static_cast<int>(rows.size());
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
            const char c = rows[row][x];
            if (c == '.') {
                continue;
            }
            CrystalMessage* gem = message.mutable_grid()->add_crystals();
            gem->set_type(gemTypeOf(c));
            gem->set_x(x);
            gem->set_y(3 - row);
            best = std::max(best, gemTypeOf(c));
        }
    }
    return best;
}

}  // namespace testsupport
