#include "ForwardElimination.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "EliminationSteps.h"
#include "FloatEnvironment.h"
#include "NumberRead.h"
#include "NumberWrite.h"
#include "SolveDisplay.h"
#include "SumColumn.h"

namespace kvento {
namespace {

long double ReadCell(const CellGrid& grid, std::int64_t column, std::int64_t row) {
    return TextToNumber(grid.GetCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)));
}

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

// The pivot row's values during one pivot step. Only the rows below the pivot row
// change in the step, so each text of the pivot row, the pivot among them, reads the
// same every time: it is read once, when the step first needs it, and a text that is
// no number fails at that same first reading.
class PivotRow {
public:
    explicit PivotRow(const CellGrid& working) : working_(working) {}

    void StartStep(std::int32_t k) {
        k_ = k;
        std::fill(read_.begin(), read_.end(), false);
    }
    long double Cell(std::int64_t j) {
        // Room grows with the columns actually read, not with n: a step on a mostly
        // empty grid of many unknowns fails at its first empty cell.
        const auto index = static_cast<std::size_t>(j);
        if (index >= read_.size()) {
            read_.resize(index + 1, false);
            values_.resize(index + 1);
        }
        if (!read_[index]) {
            values_[index] = ReadCell(working_, j, k_);
            read_[index] = true;
        }
        return values_[index];
    }
    long double Pivot() { return Cell(k_); }

private:
    const CellGrid& working_;
    std::int32_t k_ = 0;
    std::vector<long double> values_;
    std::vector<bool> read_;
};

// Row i := the pivot row times the multiplier less row i times the pivot, over every
// column. Both products are held as single, so their rounding shows in the texts; each
// result is written before the next column is read.
void CombineWithPivotRow(CellGrid& working, PivotRow& pivotRow, std::int32_t n, std::int32_t k, std::int32_t i) {
    const float multiplier = RoundToSingle(ReadCell(working, k, i));
    for (std::int64_t j = 1; j <= std::int64_t{n} + 1; ++j) {
        const long double pivotRowCell = pivotRow.Cell(j);
        const float p = RoundToSingle(ExtendedProduct(pivotRowCell, multiplier));
        const long double rowCell = ReadCell(working, j, i);
        const long double pivot = pivotRow.Pivot();
        const float q = RoundToSingle(ExtendedProduct(pivot, rowCell));
        const long double difference = ExtendedDifference(p, q);
        working.SetCell(static_cast<std::int32_t>(j), i, NumberToText(difference));
    }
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
                              EliminationListener* listener) {
    display.SetProgress(0);
    const std::int32_t n = FindSumColumn(source) - 1;
    display.SetGaugeVisible(true);
    display.SetThinkingLabelVisible(true);
    display.SetMaxValue(2 * std::int64_t{n});

    CopySourceBlock(source, working, n);
    if (listener != nullptr) listener->StepDone({0, n, working, {}, {}});
    display.ShowWorkingGrid();

    PivotRow pivotRow(working);
    // Kept only while a listener follows the steps; its room is reused from step to step.
    std::vector<std::int32_t> combinedRows;
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        // A step with no zero pivot exchanges nothing and allocates nothing here.
        const std::vector<RowExchange> exchanges =
            IsZeroText(working.GetCell(k, k)) ? ExchangeZeroPivotRows(working) : std::vector<RowExchange>();
        pivotRow.StartStep(k);
        combinedRows.clear();
        for (std::int32_t i = k + 1; i <= n; ++i) {
            if (IsZeroText(working.GetCell(k, i))) continue;
            CombineWithPivotRow(working, pivotRow, n, k, i);
            if (listener != nullptr) combinedRows.push_back(i);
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
