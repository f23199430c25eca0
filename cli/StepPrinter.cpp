// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepPrinter.h"

#include "CellGrid.h"
#include "StepLines.h"
#include "TabSeparatedWrite.h"

namespace kvento::cli {

// Every row, not only those the step names: the printout shows the whole block each time.
void StepPrinter::StepDone(const EliminationStep& step) {
    out_ << "step " << step.k << '\n';
    if (step.n >= 1)
        WriteTabSeparatedBlock(
            {1, 1, step.n + 1, step.n}, [&step](std::int32_t c, std::int32_t r) { return step.working.GetCell(c, r); },
            [this](std::string_view piece) { out_ << piece; });
    if (!explain_) return;
    if (step.k == 0) failedStep_.clear();
    if (step.k > 0) PrintLines(StepLines(accountant_.AccountOf(step, false), LineTexts::AsHeld, true));
    accountant_.Follow(step);
}

void StepPrinter::StepFailed(const EliminationStep& step) noexcept {
    if (!explain_) return;
    try {
        failedStep_ = StepLines(accountant_.AccountOf(step, true), LineTexts::AsHeld, true);
    } catch (...) {
        // Out of memory: the error that follows is told all the same.
        failedStep_.clear();
    }
}

void StepPrinter::PrintFailedStep() {
    PrintLines(failedStep_);
    failedStep_.clear();
}

void StepPrinter::PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) out_ << "# " << line << '\n';
}

}  // namespace kvento::cli
