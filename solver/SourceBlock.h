// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kvento {

class CellGrid;
class RowWorkers;

// The block of the matrix as typed, copied text for text into the working grid: rows 1
// to n, columns 1 to n + 1, row by row. With workers, the rows whose cells hold a text
// in both grids are copied side by side, in place, and the observer hears of them
// from the calling thread, in the same order.
void CopySourceBlock(const CellGrid& source, CellGrid& working, std::int32_t n, RowWorkers* workers);

}  // namespace kvento
