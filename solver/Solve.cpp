// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solve.h"

#include "BackSubstitution.h"
#include "FloatEnvironment.h"
#include "ForwardElimination.h"
#include "MatrixGrids.h"

namespace kvento {

Outcome Solve(MatrixGrids& grids, SolveDisplay& display, RandomGenerator& generator, EliminationListener* steps,
              const Computation& computation) {
    // Whatever ran before the solve, its steps start with the error flags clear.
    ClearErrorFlags();
    const std::int32_t n = ForwardEliminate(grids.source, grids.working, display, steps, computation);
    return BackSubstitute(n, grids.working, grids.results, display, generator, computation.checks);
}

}  // namespace kvento
