// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "Computation.h"
#include "EliminationSteps.h"

namespace kvento {

class CellGrid;
class SolveDisplay;

// The first half of a solve: finds n from the source grid's "Сумма", copies the source
// block to the working grid and brings it to upper triangular form by fraction-free
// elimination, row := pivot row * multiplier - row * pivot, both products held as
// single. Returns n. A listener, when given, learns of the copy (step 0) and of each
// pivot step k = 1 to n - 1 once its writes are done; a pivot step's exchange pass
// belongs to that step.
std::int32_t ForwardEliminate(const CellGrid& source, CellGrid& working, SolveDisplay& display,
                              EliminationListener* listener = nullptr, const Computation& computation = {});

// For every diagonal position whose text is "0", exchanges that row with the first
// row below whose cell in the same column is not "0". Returns the exchanges in the
// order made.
std::vector<RowExchange> ExchangeZeroPivotRows(CellGrid& working);

}  // namespace kvento
