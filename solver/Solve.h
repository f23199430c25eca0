#pragma once

namespace kvento {

class CellGrid;
class RandomGenerator;
class SolveDisplay;

// One press of the solve button: ForwardEliminate, then BackSubstitute with its n.
void Solve(const CellGrid& source, CellGrid& working, CellGrid& results, SolveDisplay& display,
           RandomGenerator& generator);

}  // namespace kvento
