// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceBlock.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "RowWorkers.h"

namespace kvento {
namespace {

// Rows 1 to n whose n + 1 cells hold a text in both grids, copied in place; copied[r]
// tells which.
void CopyRowsInPlace(const CellGrid& source, CellGrid& working, std::int32_t n, RowWorkers& workers,
                     std::vector<char>& copied) {
    // The sum is formed in size_t, as n + 1 would overflow std::int32_t at its largest value.
    const auto columns = static_cast<std::size_t>(n) + 1;
    // Workers draw row numbers from this one counter, so no two get the same row. Relaxed order is
    // enough, since the counter hands out numbers and publishes no other data.
    std::atomic<std::int32_t> nextRow{1};
    std::vector<std::vector<StoredCell>> scratch(workers.Count(), std::vector<StoredCell>(columns));
    workers.Share([&](unsigned t) noexcept {
        std::vector<StoredCell>& cells = scratch[t];
        for (std::int32_t r = nextRow.fetch_add(1, std::memory_order_relaxed); r <= n;
             r = nextRow.fetch_add(1, std::memory_order_relaxed)) {
            // A row passed over here keeps copied[r] at 0, and CopySourceBlock then writes it cell
            // by cell.
            if (!working.FindStoredRow(r, 1, cells)) continue;
            const auto typed = [&](std::size_t c) { return source.GetCell(static_cast<std::int32_t>(c), r); };
            bool full = true;
            // All n + 1 source texts are checked before the first replacement, so a row with an
            // empty cell is left untouched for SetCell.
            for (std::size_t c = 1; c <= columns && full; ++c) full = !typed(c).empty();
            if (!full) continue;
            // Nothing may leave a worker's thread; a row left half done is copied again.
            try {
                for (std::size_t c = 1; c <= columns; ++c) {
                    ReplacedText old = working.ReplaceInPlace(cells[c - 1], typed(c));
                    working.Release(old);
                }
                // Set after the last column, so an exception midway leaves 0. Each worker writes
                // its own rows' elements; they are char because neighbouring vector<bool> elements
                // share storage and would race.
                copied[r] = 1;
            } catch (...) {
            }
        }
    });
}

}  // namespace

// Takes the cheaper of two routes: the whole block, or just the stored cells. With n = 1000 the
// block has 1,001,000 cells; if the grids hold 5,000 between them, the stored cells are visited
// instead.
void CopySourceBlock(const CellGrid& source, CellGrid& working, std::int32_t n, RowWorkers* workers) {
    const auto inBlock = [n](std::int32_t column, std::int32_t row) {
        return row >= 1 && row <= n && column >= 1 && column <= std::int64_t{n} + 1;
    };
    const std::int64_t blockCells = (std::int64_t{n} + 1) * std::max(n, 0);
    const auto storedCells = static_cast<std::int64_t>(source.BodyCellCount() + working.BodyCellCount());
    if (blockCells <= storedCells) {
        std::vector<char> copied(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
        if (workers != nullptr) CopyRowsInPlace(source, working, n, *workers, copied);
        const auto lastColumn = static_cast<std::int32_t>(std::int64_t{n} + 1);
        std::int32_t runStart = 0;
        // Runs one row past n to flush a run that ends in row n. With n = 5 and rows 1, 2, 4 and 5
        // copied in place, rows 1 to 2 are announced at r = 3, row 3 is then set, and rows 4 to 5
        // are announced at r = 6.
        for (std::int32_t r = 1; r <= n + 1; ++r) {
            if (r <= n && copied[r] != 0) {
                if (runStart == 0) runStart = r;
                continue;
            }
            if (runStart != 0) working.AnnounceChanged({1, runStart, lastColumn, r - 1});
            runStart = 0;
            if (r > n) break;
            for (std::int32_t c = 1; c <= lastColumn; ++c) working.SetCell(c, r, source.GetCell(c, r));
        }
        return;
    }
    // A block larger than what the grids hold, as after a set-up for many unknowns:
    // only the stored cells can differ from "", so only they are visited.
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    // Positions are gathered first and written afterwards, so the working grid does not change
    // while it is being visited. Cells with a source text are left out, because the second pass
    // overwrites them.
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

}  // namespace kvento
