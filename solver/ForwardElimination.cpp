#include "ForwardElimination.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "CheckedRows.h"
#include "EliminationSteps.h"
#include "PivotStepRows.h"
#include "SolveDisplay.h"
#include "SumColumn.h"

namespace kvento {
namespace {

// The block of the matrix as typed, copied text for text: rows 1 to n, columns 1 to n + 1.
void CopySourceBlock(const CellGrid& source, CellGrid& working, std::int32_t n) {
    const auto inBlock = [n](std::int32_t column, std::int32_t row) {
        return row >= 1 && row <= n && column >= 1 && column <= std::int64_t{n} + 1;
    };
    const std::int64_t blockCells = (std::int64_t{n} + 1) * std::max(n, 0);
    const auto storedCells = static_cast<std::int64_t>(source.BodyCellCount() + working.BodyCellCount());
    if (blockCells <= storedCells) {
        for (std::int64_t c = 1; c <= std::int64_t{n} + 1; ++c)
            for (std::int32_t r = 1; r <= n; ++r) {
                const auto column = static_cast<std::int32_t>(c);
                working.SetCell(column, r, source.GetCell(column, r));
            }
        return;
    }
    // A block larger than what the grids hold, as after a set-up for many unknowns:
    // only the stored cells can differ from "", so only they are visited.
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    working.VisitBody([&](std::int32_t column, std::int32_t row, std::string_view) {
        if (inBlock(column, row) && source.GetCell(column, row).empty()) cells.emplace_back(column, row);
    });
    for (const auto& [column, row] : cells) working.SetCell(column, row, "");
    cells.clear();
    source.VisitBody([&](std::int32_t column, std::int32_t row, std::string_view) {
        if (inBlock(column, row)) cells.emplace_back(column, row);
    });
    for (const auto& [column, row] : cells) working.SetCell(column, row, source.GetCell(column, row));
}

void SwapRows(CellGrid& working, std::int32_t a, std::int32_t b, std::int32_t lastColumn) {
    for (std::int64_t j = 1; j <= lastColumn; ++j) {
        const auto column = static_cast<std::int32_t>(j);
        // Copies: a view into the grid is no longer valid once it changes.
        const std::string textOfA(working.GetCell(column, a));
        const std::string textOfB(working.GetCell(column, b));
        working.SetCell(column, a, textOfB);
        working.SetCell(column, b, textOfA);
    }
}

}  // namespace

std::int32_t ForwardEliminate(const CellGrid& source, CellGrid& working, SolveDisplay& display,
                              EliminationListener* listener, const Computation& computation) {
    display.SetProgress(0);
    const std::int32_t n = FindSumColumn(source) - 1;
    display.SetGaugeVisible(true);
    display.SetThinkingLabelVisible(true);
    display.SetMaxValue(2 * std::int64_t{n});

    CopySourceBlock(source, working, n);
    if (listener != nullptr) listener->StepDone({0, n, working, {}, {}});
    display.ShowWorkingGrid();

    PivotRow pivotRow(working);
    std::optional<PivotStepRows> rowByRow;
    if (computation.checks == Computation::Checks::EveryRow && n >= 2) rowByRow.emplace(working, n, computation);
    // Its room is reused from step to step.
    std::vector<std::int32_t> combinedRows;
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        // A step with no zero pivot exchanges nothing and allocates nothing here.
        const std::vector<RowExchange> exchanges =
            IsZeroText(working.GetCell(k, k)) ? ExchangeZeroPivotRows(working) : std::vector<RowExchange>();
        combinedRows.clear();
        if (rowByRow) {
            rowByRow->Combine(k, exchanges, combinedRows);
        } else {
            pivotRow.StartStep(k);
            CombineRowsChecked(working, pivotRow, n, k, k + 1, combinedRows);
        }
        if (listener != nullptr) listener->StepDone({k, n, working, exchanges, combinedRows});
        display.SetProgress(k);
    }
    display.SetProgress(n);
    return n;
}

std::vector<RowExchange> ExchangeZeroPivotRows(CellGrid& working) {
    // The working grid is laid out like the source grid, so this is n again.
    const std::int32_t m = FindSumColumn(working) - 1;
    std::vector<RowExchange> exchanges;
    // Every diagonal position, not only the pivot that started the pass; later
    // positions see the rows as exchanged.
    for (std::int32_t d = 1; d <= m - 1; ++d) {
        if (!IsZeroText(working.GetCell(d, d))) continue;
        for (std::int32_t r = d + 1; r <= m; ++r) {
            if (IsZeroText(working.GetCell(d, r))) continue;
            SwapRows(working, d, r, m + 1);
            exchanges.push_back({d, r});
            break;
        }
    }
    return exchanges;
}

}  // namespace kvento
