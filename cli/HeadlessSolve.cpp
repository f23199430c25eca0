// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeadlessSolve.h"

#include <new>
#include <string>

#include "CellGrid.h"
#include "ErrorLine.h"
#include "Errors.h"
#include "FailureMessage.h"
#include "Failures.h"
#include "IntegerText.h"
#include "StepPrinter.h"
#include "TabSeparatedWrite.h"
#include "WindowlessDisplay.h"
#include "Workbench.h"

namespace kvento::cli {
namespace {

void PrintRow(std::ostream& out, const CellGrid& grid, std::int32_t row, std::int32_t lastColumn) {
    WriteTabSeparatedBlock(
        {1, row, lastColumn, row}, [&grid](std::int32_t c, std::int32_t r) { return grid.GetCell(c, r); },
        [&out](std::string_view piece) { out << piece; });
}

// The triangular matrix, then the values of the unknowns, or what the solve showed
// instead of them; after an error, no outcome and only the matrix.
void PrintGrids(std::ostream& out, const MatrixGrids& grids, std::int32_t n, const Outcome* outcome) {
    for (std::int32_t r = 1; r <= n; ++r) PrintRow(out, grids.working, r, n + 1);
    if (outcome == nullptr || *outcome == Outcome::Solved)
        PrintRow(out, grids.results, 1, n);
    else
        out << kNoSolutionText << '\n';
}

// The error's message as the error box would show it, after what was printed so far,
// which goes out first so that a terminal shows the two in that order.
int ReportFailure(std::ostream& out, std::ostream& errors) {
    const std::string message = ResetArithmeticAndGetMessage();
    try {
        out.flush();
    } catch (const OutputError&) {
        WriteMessage(errors, message);
        throw;
    }
    WriteMessage(errors, message);
    return kFailed;
}

}  // namespace

int SolveSystem(const SystemCells& system, long repeat, bool steps, bool explain, std::ostream& out,
                std::ostream& errors, const Computation& computation) {
    const std::int32_t n = system.n;
    WindowlessDisplay window(IntegerToText(n));
    Workbench workbench;
    StepPrinter stepPrinter(out, explain);
    try {
        workbench.SetUp(window);
        workbench.EnterRows(GridRole::Source, 1, 1, system);

        for (long solve = 0; solve < repeat; ++solve) {
            if (solve != 0) out << '\n';
            Outcome outcome;
            try {
                outcome = workbench.Solve(window, steps ? &stepPrinter : nullptr, computation);
            } catch (...) {
                if (steps) stepPrinter.PrintFailedStep();
                PrintGrids(out, workbench.Grids(), n, nullptr);
                throw;
            }
            PrintGrids(out, workbench.Grids(), n, &outcome);
        }
    } catch (const Exception&) {
        return ReportFailure(out, errors);
    } catch (const std::bad_alloc&) {
        return ReportFailure(out, errors);
    }
    return kSolved;
}

}  // namespace kvento::cli
