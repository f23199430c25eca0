#pragma once

// The solves of kvento-solve: the set-up and the solve button without a window.

#include <ostream>

#include "TabSeparated.h"

namespace kvento::cli {

// Sets up for as many unknowns as there are rows, types the rows into the source grid,
// and solves `repeat` times, printing the triangular matrix and the results after
// each solve, and before them, with `steps`, the working grid after each step. Every
// row must have n + 1 fields. Returns 0, or 1 after an error, whose message goes to
// `errors` as the error box would show it.
int SolveRows(const TextRows& rows, long repeat, bool steps, std::ostream& out, std::ostream& errors);

}  // namespace kvento::cli
