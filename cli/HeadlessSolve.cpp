#include "HeadlessSolve.h"

#include <string>
#include <utility>

#include "CellGrid.h"
#include "ErrorText.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "IntegerText.h"
#include "MatrixWindow.h"
#include "RandomGenerator.h"
#include "SetUpMatrix.h"
#include "Solve.h"
#include "SolveDisplay.h"

namespace kvento::cli {
namespace {

// The main window as far as the set-up and the solve see it: the size field holds n,
// the controls are not there, and a message marks the solve as one without solutions.
class HeadlessWindow : public MatrixWindow, public SolveDisplay {
public:
    explicit HeadlessWindow(std::string edit1) : edit1_(std::move(edit1)) {}

    std::string Edit1Text() override { return edit1_; }
    void SetControlVisible(std::string_view, bool) override {}

    void SetProgress(std::int64_t) override {}
    void SetMaxValue(std::int64_t) override {}
    void SetGaugeVisible(bool) override {}
    void SetThinkingLabelVisible(bool) override {}
    void ShowWorkingGrid() override {}
    void ShowWorkingGridCaption() override {}
    void ShowMessage(const std::string& text) override { message_ = text; }

    // The message of the last solve, taken away.
    std::string TakeMessage() { return std::exchange(message_, std::string()); }

    // The grids with the sizes the main window gives them before the first set-up.
    CellGrid source{9, 4};   // StringGrid3
    CellGrid working{9, 4};  // StringGrid1
    CellGrid results{5, 2};  // StringGrid2

private:
    std::string edit1_;
    std::string message_;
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
