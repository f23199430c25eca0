#pragma once

#include <cstdint>

namespace kvento {

class CellGrid;
class RandomGenerator;
class SolveDisplay;

// The second half of a solve: tells an unsolvable system by counting rows, or writes
// every unknown into row 1 of the results grid, from the last to the first; a free
// unknown (diagonal text "0") gets an integer from -10 to 9 drawn from the generator.
void BackSubstitute(std::int32_t n, const CellGrid& working, CellGrid& results, SolveDisplay& display,
                    RandomGenerator& generator);

}  // namespace kvento
