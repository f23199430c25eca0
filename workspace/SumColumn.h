// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kvento {

class CellGrid;

// The column of the first "Сумма" in row 0; the number of unknowns is that column
// less one. Fails with EHeaderNotFound when no cell of row 0 holds that header.
std::int32_t FindSumColumn(const CellGrid& grid);

// The number of unknowns that column gives, or 0 when row 0 holds no "Сумма": for the
// window's and the recorder's questions whether there is a system at all.
std::int32_t UnknownCountOrZero(const CellGrid& grid);

}  // namespace kvento
