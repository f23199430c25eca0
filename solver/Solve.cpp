#include "Solve.h"

#include "BackSubstitution.h"
#include "FloatEnvironment.h"
#include "ForwardElimination.h"

namespace kvento {

void Solve(const CellGrid& source, CellGrid& working, CellGrid& results, SolveDisplay& display,
           RandomGenerator& generator) {
    // Whatever ran before the solve, its steps start with the error flags clear.
    ClearErrorFlags();
    const std::int32_t n = ForwardEliminate(source, working, display);
    BackSubstitute(n, working, results, display, generator);
}

}  // namespace kvento
