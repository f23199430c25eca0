#include "StepPrinter.h"

#include "CellGrid.h"

namespace kvento::cli {

// Every row, not only those the step names: the printout shows the whole block each time.
void StepPrinter::StepDone(const EliminationStep& step) {
    out_ << "step " << step.k << '\n';
    for (std::int32_t r = 1; r <= step.n; ++r) {
        for (std::int32_t c = 1; c <= step.n + 1; ++c) {
            if (c != 1) out_ << '\t';
            out_ << step.working.GetCell(c, r);
        }
        out_ << '\n';
    }
}

}  // namespace kvento::cli
