// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workbench.h"

#include <string>
#include <utility>

#include "FailureMessage.h"
#include "GridEdits.h"
#include "SetUpMatrix.h"
#include "Solve.h"
#include "StepRecorder.h"
#include "SumColumn.h"

namespace kvento {
namespace {

// A system's cells as rows, read in place from the text they were read from.
struct SystemRows {
    // Held by reference, so the caller's cells must outlive this adaptor; EnterRows makes one as a
    // temporary that lasts just for its PasteCells call.
    const SystemCells& cells;
    std::int64_t Height() const { return cells.n; }
    std::int64_t Width(std::int64_t) const { return std::int64_t{cells.n} + 1; }
    std::string_view Cell(std::int64_t r, std::int64_t c) const {
        // The narrowing loses nothing while r and c stay below Height() and Width(), since both
        // come from cells.n.
        return cells.Cell(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c));
    }
};

}  // namespace

void Workbench::SetUp(MatrixWindow& window) {
    record_.reset();
    SetUpMatrix(window, grids_);
}

void Workbench::EnterRows(GridRole grid, std::int32_t column, std::int32_t row, const SystemCells& cells) {
    PasteCells(grids_.Of(grid), column, row, SystemRows{cells});
}

void Workbench::EnterRows(GridRole grid, std::int32_t column, std::int32_t row, const TextRows& rows) {
    PasteCells(grids_.Of(grid), column, row, rows);
}

Outcome Workbench::Solve(SolveDisplay& display, EliminationListener* steps, const Computation& computation) {
    // The qualification is needed: a bare Solve would find this class's own members, which hide
    // the free function. Passing the member generator lets a later solve draw on from where the
    // last one stopped.
    return kvento::Solve(grids_, display, generator_, steps, computation);
}

Outcome Workbench::SolveRecorded(SolveDisplay& display) {
    StepRecorder recorder(grids_.source);
    try {
        const Outcome outcome = Solve(display, recorder.Listener());
        std::unique_ptr<StepRecord> record = recorder.Ended(outcome);
        // What the results grid shows, for the document of the steps.
        if (outcome == Outcome::Solved) {
            std::vector<std::string> values;
            for (std::int32_t c = 1; c <= record->N(); ++c) values.emplace_back(grids_.results.GetCell(c, 1));
            record->KeepValues(std::move(values));
        }
        record_ = std::move(record);
        return outcome;
    } catch (...) {
        record_ = recorder.Failed(ResetArithmeticAndGetMessage());
        // Rethrows the same exception, so callers handle a recorded solve's error as they do one
        // from Solve.
        throw;
    }
}

bool Workbench::HasSystem() const { return UnknownCountOrZero(grids_.source) >= 1; }

std::optional<CellBlock> Workbench::SavedArea(GridRole grid) const {
    const std::int32_t n = UnknownCountOrZero(grids_.source);
    // With n = 0 the block below would be {1, 1, 1, 0}, its bottom above its top.
    if (n < 1) return std::nullopt;
    if (grid == GridRole::Results) return CellBlock{1, 1, n, 1};
    // The order is left, top, right, bottom, all inclusive: n = 3 gives {1, 1, 4, 3}, three rows
    // of four cells, and {1, 1, 3, 1} for the results.
    return CellBlock{1, 1, n + 1, n};
}

TextRows Workbench::SavedBlock(GridRole grid) const {
    const std::optional<CellBlock> area = SavedArea(grid);
    if (!area) return {};
    const CellGrid& cells = grids_.Of(grid);
    TextRows rows;
    rows.reserve(static_cast<std::size_t>(area->RowCount()));
    for (std::int32_t r = area->top; r <= area->bottom; ++r) {
        // This reference is good for one pass only, as each row gets its own.
        std::vector<std::string>& fields = rows.emplace_back();
        fields.reserve(static_cast<std::size_t>(area->ColumnCount()));
        // GetCell takes the column before the row.
        for (std::int32_t c = area->left; c <= area->right; ++c) fields.emplace_back(cells.GetCell(c, r));
    }
    return rows;
}

}  // namespace kvento
