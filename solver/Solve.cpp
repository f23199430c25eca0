#include "Solve.h"

#include "BackSubstitution.h"
#include "ForwardElimination.h"

namespace kvento {

void Solve(const CellGrid& source, CellGrid& working, CellGrid& results, SolveDisplay& display,
           RandomGenerator& generator) {
    const std::int32_t n = ForwardEliminate(source, working, display);
    BackSubstitute(n, working, results, display, generator);
}

}  // namespace kvento
