// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetUpMatrix.h"

#include <cstdint>
#include <string>

#include "CellGrid.h"
#include "Headers.h"
#include "Errors.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "MatrixWindow.h"
#include "MemoryBudget.h"

namespace kvento {
namespace {

// The size field is read afresh each time a size is set.
std::int64_t ReadUnknownCount(MatrixWindow& window) { return TextToInteger(window.SizeText()); }

// The most a header cell can take while its line grows: its entry, twice over for the
// room a growing line reserves.
constexpr std::uint64_t kBytesPerHeaderCell = 64;

// Fails before any size is set when the 5n + 3 header texts could not be stored; the
// cells already stored from an earlier set-up are rewritten in place.
void RequireMemoryFor(std::int64_t n, const MatrixGrids& grids) {
    if (n <= 0 || n + 2 > CellGrid::kMaxSize) return;  // too large is the grid's own error
    const auto cells = static_cast<std::uint64_t>(5 * n + 3);
    const std::uint64_t stored = grids.StoredCellCount();
    const std::uint64_t needed = (cells > stored ? cells - stored : 0) * kBytesPerHeaderCell;
    if (needed > AvailableMemoryBytes())
        throw EOutOfMemory("Not enough memory to set up " + IntegerToText(static_cast<std::int32_t>(n)) +
                           " unknowns: about " + std::to_string(needed >> 20) + " MB are needed");
}

}  // namespace

void SetUpMatrix(MatrixWindow& window, MatrixGrids& grids) {
    CellGrid& source = grids.source;
    CellGrid& working = grids.working;
    CellGrid& results = grids.results;

    window.SetControlVisible(Control::SourceCaption, true);
    window.SetControlVisible(Control::WorkingCaption, false);
    window.SetControlVisible(Control::WorkingGrid, false);

    const std::int64_t n = ReadUnknownCount(window);
    RequireMemoryFor(n, grids);
    source.SetColCount(n + 2);
    source.SetRowCount(ReadUnknownCount(window) + 1);
    working.SetColCount(ReadUnknownCount(window) + 2);
    working.SetRowCount(ReadUnknownCount(window) + 1);

    window.SetControlVisible(Control::SourceGrid, true);
    window.SetControlVisible(Control::SolveButton, true);

    // The bounds come from the sizes just set, after the grid raised any size below 1.
    for (std::int32_t r = 1; r <= source.RowCount() - 1; ++r) {
        working.SetCell(0, r, IntegerToText(r));
        source.SetCell(0, r, IntegerToText(r));
    }

    results.SetCell(0, 1, kValuesHeader);

    std::int32_t sumColumn = 1;
    for (std::int32_t c = 1; c <= working.ColCount() - 2; ++c) {
        const std::string header = UnknownHeader(c);
        working.SetCell(c, 0, header);
        source.SetCell(c, 0, header);
        results.SetCell(c, 0, header);
        sumColumn = c + 1;
    }
    working.SetCell(sumColumn, 0, kSumHeader);
    source.SetCell(sumColumn, 0, kSumHeader);

    results.SetColCount(source.ColCount() - 1);

    window.SetControlVisible(Control::ResultsGrid, true);
}

}  // namespace kvento
