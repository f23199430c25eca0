// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solves of kvento-solve: the set-up and the solve button without a window.

#include <ostream>

#include "Computation.h"
#include "SystemText.h"

namespace kvento::cli {

// On a workbench of its own (solver/Workbench.h), with the operations of the window's
// buttons: sets up for the system's n unknowns, enters its cells into the source grid
// from its first cell, and solves `repeat` times, printing the triangular matrix and the
// results after each solve, and before them, with `steps`, the working grid after each
// step, and with `explain` each pivot step's lines after its rows (StepPrinter.h). Each
// solve computes as `computation` says.
// Returns 0, or 1 after an error (a failed allocation among them), whose message goes to
// `errors` as the error box would show it, after the grids as the error left them. A
// failed write of `out` ends it with OutputError, the error's message still written.
int SolveSystem(const SystemCells& system, long repeat, bool steps, bool explain, std::ostream& out,
                std::ostream& errors, const Computation& computation = {});

}  // namespace kvento::cli
