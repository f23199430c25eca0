#pragma once

// The input of kvento-solve as a system of equations.

#include <cstdint>
#include <string_view>
#include <vector>

#include "InputBound.h"

namespace kvento::cli {

// n equations of n + 1 cell texts each, the coefficients and then the right-hand side,
// as views into the input that holds them.
struct InputSystem {
    std::int32_t n = 0;
    std::vector<std::string_view> cells;  // row by row

    // Both counted from 0.
    std::string_view Cell(std::int32_t row, std::int32_t column) const {
        return cells[static_cast<std::size_t>(row) * (static_cast<std::size_t>(n) + 1) + column];
    }
};

// The input split as SplitTabSeparated splits it (workspace/TabSeparated.h), after a
// UTF-8 byte-order mark at its start is dropped, as spreadsheets write one. The lines are
// counted and then their fields, so that a wrong field count is found before any field is
// stored; RequireRoomForCells checks the system before its cells are. Fails with
// InputError: "the input holds no equations", or a line whose field count is not n + 1.
InputSystem SplitInput(std::string_view input, const InputBound& bound);

}  // namespace kvento::cli
