#pragma once

namespace kvento {

struct MatrixGrids;
class RandomGenerator;
class SolveDisplay;

// One press of the solve button: ForwardEliminate from the source grid into the
// working grid, then BackSubstitute with its n into the results grid.
void Solve(MatrixGrids& grids, SolveDisplay& display, RandomGenerator& generator);

}  // namespace kvento
