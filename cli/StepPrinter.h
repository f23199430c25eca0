#pragma once

// kvento-solve --steps: the working grid after each step of the elimination.

#include <ostream>

#include "EliminationSteps.h"

namespace kvento::cli {

// Prints "step K", then rows 1 to n of the working grid, columns 1 to n + 1, as
// tab-separated lines: after the copy of the source block (K = 0) and after each
// completed pivot step.
class StepPrinter : public EliminationListener {
public:
    explicit StepPrinter(std::ostream& out) : out_(out) {}
    void StepDone(const EliminationStep& step) override;

private:
    std::ostream& out_;
};

}  // namespace kvento::cli
