#pragma once

#include <cstdint>

namespace kvento {

class CellGrid;
class SolveDisplay;

// The first half of a solve: finds n from the source grid's "Сумма", copies the source
// block to the working grid and brings it to upper triangular form by fraction-free
// elimination, row := pivot row * multiplier - row * pivot, both products held as
// single. Returns n.
std::int32_t ForwardEliminate(const CellGrid& source, CellGrid& working, SolveDisplay& display);

// For every diagonal position whose text is "0", exchanges that row with the first
// row below whose cell in the same column is not "0".
void ExchangeZeroPivotRows(CellGrid& working);

}  // namespace kvento
