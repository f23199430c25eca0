// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvento {

class MatrixWindow;
struct MatrixGrids;

// Sizes and labels the grids for the number of unknowns typed into the size field,
// which is read afresh each time a size is set, four times: the source grid and the
// working grid get n + 2 columns and n + 1 rows, the results grid n + 1 columns; the row
// numbers, the headers "X1".."Xn", "Сумма" and "Значения" are written; no body cell is
// touched.
void SetUpMatrix(MatrixWindow& window, MatrixGrids& grids);

}  // namespace kvento
