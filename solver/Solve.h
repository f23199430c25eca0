// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Computation.h"
#include "Outcome.h"

namespace kvento {

class EliminationListener;
struct MatrixGrids;
class RandomGenerator;
class SolveDisplay;

// One press of the solve button: ForwardEliminate from the source grid into the
// working grid, then BackSubstitute with its n into the results grid. A listener, when
// given, follows the elimination step by step. An error stays an exception.
Outcome Solve(MatrixGrids& grids, SolveDisplay& display, RandomGenerator& generator,
              EliminationListener* steps = nullptr, const Computation& computation = {});

}  // namespace kvento
