#include "SumColumn.h"

#include <string>

#include "CellGrid.h"
#include "Errors.h"
#include "Headers.h"

namespace kvento {

std::int32_t FindSumColumn(const CellGrid& grid) {
    // Only the cells of row 0 that hold a text can hold the header, and they are
    // visited from the left, as a scan of every column would meet them.
    std::int32_t sumColumn = -1;
    grid.VisitHeaderRow([&](std::int32_t column, std::string_view text) {
        if (text == kSumHeader) sumColumn = column;
        return sumColumn < 0;
    });
    if (sumColumn >= 0) return sumColumn;
    throw EHeaderNotFound("No cell of row 0 holds the header \"" + std::string(kSumHeader) +
                          "\", so the number of unknowns is not known");
}

}  // namespace kvento
