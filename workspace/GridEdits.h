#pragma once

// The changes a user makes to a grid's cells: a paste of rows of cells, a clear of a
// block and the edit of one cell. Each writes through SetCell and is one change of the
// grid's history (EditHistory.h), recorded when the history admits its record.

#include <cstdint>
#include <optional>
#include <string>

#include "CellGrid.h"
#include "EditHistory.h"
#include "TabSeparated.h"

namespace kvento {

// Writes rows of cells into the grid from (column, row) on, row by row, each row from the
// left; what would fall beyond the grid's size is left out. Returns the block the rows
// cover within the grid, whose first cell is (column, row); nothing when they cover none.
std::optional<CellBlock> PasteCells(CellGrid& grid, std::int32_t column, std::int32_t row, const TextRows& rows);

// The same into the history's grid, as one change of it. Its record keeps the rows and
// the texts they replaced, and is admitted by what the rows take as tab-separated text
// and the replaced texts take. A paste stopped half-way by an error clears the history.
std::optional<CellBlock> PasteCells(EditHistory& history, std::int32_t column, std::int32_t row, TextRows rows);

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
