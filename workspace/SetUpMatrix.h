#pragma once

namespace kvento {

class MatrixWindow;
struct MatrixGrids;

// Sizes and labels the grids for the number of unknowns typed into Edit1: the source
// grid StringGrid3 and the working grid StringGrid1 get n + 2 columns and n + 1 rows,
// the results grid StringGrid2 n + 1 columns; the row numbers, the headers "X1".."Xn",
// "Сумма" and "Значения" are written; no body cell is touched.
void SetUpMatrix(MatrixWindow& window, MatrixGrids& grids);

}  // namespace kvento
