#pragma once

#include <cstdint>

namespace kvento {

class CellGrid;

// The column of the first "Сумма" in row 0; the number of unknowns is that column
// less one. Fails with EHeaderNotFound when no cell of row 0 holds that header.
std::int32_t FindSumColumn(const CellGrid& grid);

}  // namespace kvento
