#include "StepPrinter.h"

#include "CellGrid.h"
#include "TabSeparatedWrite.h"

namespace kvento::cli {

// Every row, not only those the step names: the printout shows the whole block each time.
void StepPrinter::StepDone(const EliminationStep& step) {
    out_ << "step " << step.k << '\n';
    if (step.n < 1) return;
    WriteTabSeparatedBlock(
        {1, 1, step.n + 1, step.n}, [&step](std::int32_t c, std::int32_t r) { return step.working.GetCell(c, r); },
        [this](std::string_view piece) { out_ << piece; });
}

}  // namespace kvento::cli
