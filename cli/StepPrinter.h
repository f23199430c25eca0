// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// kvento-solve --steps: the working grid after each step of the elimination, and with
// --explain what each pivot step did, in words.

#include <ostream>
#include <string>
#include <vector>

#include "EliminationSteps.h"
#include "StepAccount.h"

namespace kvento::cli {

// Prints "step K", then rows 1 to n of the working grid, columns 1 to n + 1, as
// tab-separated lines: after the copy of the source block (K = 0) and after each
// completed pivot step. Explaining, each pivot step's lines (StepLines.h) follow its
// rows, each after "# ", so that a reader of the rows can skip them: a line of cells
// holds n tabs, a line of words none.
class StepPrinter : public EliminationListener {
public:
    explicit StepPrinter(std::ostream& out, bool explain = false) : out_(out), explain_(explain) {}
    void StepDone(const EliminationStep& step) override;
    // Kept, not printed: the error is on its way through the solve.
    void StepFailed(const EliminationStep& step) noexcept override;

    // The lines of the step the solve failed in, if it failed in one, after the rows of
    // the last step printed.
    void PrintFailedStep();

private:
    void PrintLines(const std::vector<std::string>& lines);

    std::ostream& out_;
    const bool explain_;
    StepAccountant accountant_;
    std::vector<std::string> failedStep_;
};

}  // namespace kvento::cli
