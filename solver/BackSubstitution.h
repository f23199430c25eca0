// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "Computation.h"
#include "Outcome.h"

namespace kvento {

class CellGrid;
class RandomGenerator;
class SolveDisplay;

// The second half of a solve: tells an unsolvable system by counting rows, or writes
// every unknown into row 1 of the results grid, from the last to the first; a free
// unknown (diagonal text "0") gets an integer from -10 to 9 drawn from the generator.
// Checked every row, each unknown's steps are tested once, after them, and an unknown
// that raised an error is computed again step by step. An unsolvable system is told to
// the display as a message, and returned as NoSolution.
Outcome BackSubstitute(std::int32_t n, const CellGrid& working, CellGrid& results, SolveDisplay& display,
                    RandomGenerator& generator, Computation::Checks checks = Computation::Checks::EveryRow);

}  // namespace kvento
