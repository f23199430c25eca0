#include "HeadlessSolve.h"

#include <new>
#include <string>

#include "CellGrid.h"
#include "ErrorLine.h"
#include "ErrorText.h"
#include "Errors.h"
#include "FailureMessage.h"
#include "Failures.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "RandomGenerator.h"
#include "SetUpMatrix.h"
#include "Solve.h"
#include "StepPrinter.h"
#include "WindowlessDisplay.h"

namespace kvento::cli {
namespace {

void PrintRow(std::ostream& out, const CellGrid& grid, std::int32_t row, std::int32_t lastColumn) {
    for (std::int32_t c = 1; c <= lastColumn; ++c) {
        if (c != 1) out << '\t';
        out << grid.GetCell(c, row);
    }
    out << '\n';
}

void PrintGrids(std::ostream& out, const MatrixGrids& grids, std::int32_t n, const std::string& message) {
    for (std::int32_t r = 1; r <= n; ++r) PrintRow(out, grids.working, r, n + 1);
    if (message.empty())
        PrintRow(out, grids.results, 1, n);
    else
        out << message << '\n';
}

// The error's message as the error box would show it, after what was printed so far,
// which goes out first so that a terminal shows the two in that order.
int ReportFailure(std::ostream& out, std::ostream& errors) {
    const std::string message = ErrorBoxText(FailureMessage());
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
                std::ostream& errors) {
    const std::int32_t n = system.n;
    WindowlessDisplay window(IntegerToText(n));
    MatrixGrids grids;
    StepPrinter stepPrinter(out, explain);
    try {
        SetUpMatrix(window, grids);
        for (std::int32_t r = 0; r < n; ++r)
            for (std::int32_t c = 0; c <= n; ++c) grids.source.SetCell(c + 1, r + 1, system.Cell(r, c));

        for (long solve = 0; solve < repeat; ++solve) {
            if (solve != 0) out << '\n';
            try {
                Solve(grids, window, ProgramRandomGenerator(), steps ? &stepPrinter : nullptr);
            } catch (...) {
                if (steps) stepPrinter.PrintFailedStep();
                PrintGrids(out, grids, n, "");
                throw;
            }
            PrintGrids(out, grids, n, window.TakeMessage());
        }
    } catch (const Exception&) {
        return ReportFailure(out, errors);
    } catch (const std::bad_alloc&) {
        return ReportFailure(out, errors);
    }
    return kSolved;
}

}  // namespace kvento::cli
