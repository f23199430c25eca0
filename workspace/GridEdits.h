// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The changes a user makes to a grid's cells: a paste of rows of cells, a clear of a
// block and the edit of one cell. Each writes through SetCell and is one change of the
// grid's history (EditHistory.h), recorded when the history admits its record.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "CellGrid.h"
#include "EditHistory.h"
#include "TabSeparated.h"

namespace kvento {

// Rows of cells as a paste reads them, in place: Height() rows, row r of Width(r) cells,
// Cell(r, c) the text of one; all counted from 0.
template <typename Rows>
concept CellRows = requires(const Rows& rows, std::int64_t i) {
    { rows.Height() } -> std::convertible_to<std::int64_t>;
    { rows.Width(i) } -> std::convertible_to<std::int64_t>;
    { rows.Cell(i, i) } -> std::convertible_to<std::string_view>;
};

// TextRows as CellRows.
struct TextRowsCells {
    const TextRows& rows;
    std::int64_t Height() const { return static_cast<std::int64_t>(rows.size()); }
    std::int64_t Width(std::int64_t r) const { return static_cast<std::int64_t>(rows[static_cast<std::size_t>(r)].size()); }
    std::string_view Cell(std::int64_t r, std::int64_t c) const {
        return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
};

// The block that rows pasted from (column, row) cover within the grid's size; nothing when
// they cover none.
template <CellRows Rows>
std::optional<CellBlock> PastedBlock(const CellGrid& grid, std::int32_t column, std::int32_t row, const Rows& rows) {
    std::int64_t widest = 0;
    for (std::int64_t r = 0; r < rows.Height(); ++r) widest = std::max<std::int64_t>(widest, rows.Width(r));
    const std::int64_t height = std::min<std::int64_t>(rows.Height(), grid.RowCount() - std::int64_t{row});
    const std::int64_t width = std::min<std::int64_t>(widest, grid.ColCount() - std::int64_t{column});
    if (height <= 0 || width <= 0) return std::nullopt;
    return CellBlock{column, row, static_cast<std::int32_t>(column + width - 1),
                     static_cast<std::int32_t>(row + height - 1)};
}

// Calls visit(column, row, text) for each cell a paste of the rows writes into the block,
// which starts at the first cell pasted into: row by row, each row from the left.
template <CellRows Rows, typename Visit>
void ForEachPastedCell(const Rows& rows, const CellBlock& block, Visit visit) {
    for (std::int64_t r = 0; r < block.RowCount() && r < rows.Height(); ++r)
        for (std::int64_t c = 0; c < block.ColumnCount() && c < rows.Width(r); ++c)
            visit(static_cast<std::int32_t>(block.left + c), static_cast<std::int32_t>(block.top + r),
                  std::string_view(rows.Cell(r, c)));
}

// Writes rows of cells into the grid from (column, row) on, row by row, each row from the
// left, through SetCell; what would fall beyond the grid's size is left out. Returns the
// block the rows cover (PastedBlock).
template <CellRows Rows>
std::optional<CellBlock> PasteCells(CellGrid& grid, std::int32_t column, std::int32_t row, const Rows& rows) {
    const std::optional<CellBlock> block = PastedBlock(grid, column, row, rows);
    if (block)
        ForEachPastedCell(rows, *block, [&grid](std::int32_t c, std::int32_t r, std::string_view text) {
            grid.SetCell(c, r, text);
        });
    return block;
}
inline std::optional<CellBlock> PasteCells(CellGrid& grid, std::int32_t column, std::int32_t row, const TextRows& rows) {
    return PasteCells(grid, column, row, TextRowsCells{rows});
}

// The same into the history's grid, as one change of it. Its record keeps the rows and
// the texts they replaced, and is admitted by what the rows take as tab-separated text
// and the replaced texts take. A paste stopped half-way by an error clears the history.
// The body grows once, before any cell changes. While the cells are looked at and
// written, meanwhile, when given, is called after every kCellsBetweenTurns, so that a
// long paste can let the window answer.
inline constexpr std::uint64_t kCellsBetweenTurns = 8192;
std::optional<CellBlock> PasteCells(EditHistory& history, std::int32_t column, std::int32_t row, TextRows rows,
                                    const std::function<void()>& meanwhile = {});

// Empties each cell of the block that holds a text; only those are visited, so a block
// of any size clears at once. Without room for a record, the places alone are kept until
// the cells are emptied.
void ClearCells(EditHistory& history, const CellBlock& block);

// A cell's text as its edit begins, kept only when a record of the edit could be: the
// text after is about as long again.
std::optional<std::string> TextBeforeEdit(const EditHistory& history, std::int32_t column, std::int32_t row);
// Records the edit of a cell written since TextBeforeEdit gave before. Nothing is
// recorded when the text is the same again; the history is cleared when the text before
// was not kept or the record finds no room.
void RecordCellEdit(EditHistory& history, std::int32_t column, std::int32_t row, std::optional<std::string> before);

}  // namespace kvento
