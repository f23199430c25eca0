#include "HeadlessSolve.h"

#include <string>
#include <utility>

#include "CellGrid.h"
#include "ErrorText.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "IntegerText.h"
#include "RandomGenerator.h"
#include "SetUpMatrix.h"
#include "Solve.h"
#include "WindowlessDisplay.h"

namespace kvento::cli {
namespace {

// The main window without a window, and its grids with the sizes the main window gives
// them before the first set-up.
struct HeadlessWindow : WindowlessDisplay {
    using WindowlessDisplay::WindowlessDisplay;
    CellGrid source{9, 4};   // StringGrid3
    CellGrid working{9, 4};  // StringGrid1
    CellGrid results{5, 2};  // StringGrid2
};

void PrintRow(std::ostream& out, const CellGrid& grid, std::int32_t row, std::int32_t lastColumn) {
    for (std::int32_t c = 1; c <= lastColumn; ++c) {
        if (c != 1) out << '\t';
        out << grid.GetCell(c, row);
    }
    out << '\n';
}

void PrintGrids(std::ostream& out, HeadlessWindow& window, std::int32_t n, const std::string& message) {
    for (std::int32_t r = 1; r <= n; ++r) PrintRow(out, window.working, r, n + 1);
    if (message.empty())
        PrintRow(out, window.results, 1, n);
    else
        out << message << '\n';
}

}  // namespace

int SolveRows(const TextRows& rows, long repeat, std::ostream& out, std::ostream& errors) {
    const auto n = static_cast<std::int32_t>(rows.size());
    HeadlessWindow window(IntegerToText(n));
    try {
        SetUpMatrix(window, window.source, window.working, window.results);
        for (std::int32_t r = 0; r < n; ++r)
            for (std::int32_t c = 0; c <= n; ++c) window.source.SetCell(c + 1, r + 1, rows[r][c]);

        for (long solve = 0; solve < repeat; ++solve) {
            if (solve != 0) out << '\n';
            try {
                Solve(window.source, window.working, window.results, window, ProgramRandomGenerator());
            } catch (...) {
                PrintGrids(out, window, n, "");
                throw;
            }
            PrintGrids(out, window, n, window.TakeMessage());
        }
    } catch (const Exception& error) {
        SetArithmeticEnvironment();
        out.flush();
        errors << ErrorBoxText(error.Message()) << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        out.flush();
        errors << ErrorBoxText("Out of memory") << '\n';
        return 1;
    }
    return 0;
}

}  // namespace kvento::cli
