// SPDX-License-Identifier: GPL-3.0-or-later
#include "SumColumn.h"

#include <string>

#include "CellGrid.h"
#include "Errors.h"
#include "Headers.h"

namespace kvento {

namespace {

// The column of the first "Сумма" in row 0, or -1.
std::int32_t SumColumnOrNone(const CellGrid& grid) {
    // Only the cells of row 0 that hold a text can hold the header, and they are
    // visited from the left, as a scan of every column would meet them.
    std::int32_t sumColumn = -1;
    grid.VisitHeaderRow([&](std::int32_t column, std::string_view text) {
        if (text == kSumHeader) sumColumn = column;
        return sumColumn < 0;
    });
    return sumColumn;
}

}  // namespace

std::int32_t UnknownCountOrZero(const CellGrid& grid) {
    const std::int32_t sumColumn = SumColumnOrNone(grid);
    return sumColumn < 1 ? 0 : sumColumn - 1;
}

std::int32_t FindSumColumn(const CellGrid& grid) {
    const std::int32_t sumColumn = SumColumnOrNone(grid);
    if (sumColumn >= 0) return sumColumn;
    throw EHeaderNotFound("No cell of row 0 holds the header \"" + std::string(kSumHeader) +
                          "\", so the number of unknowns is not known");
}

}  // namespace kvento
