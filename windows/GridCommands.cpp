/*
 * Keeps, for a change to a grid, just enough text to take it back and to make it again. QUndoStack
 * calls undo() and redo(), which run the Undo or Redo of the concrete command, and those pass the
 * recorded texts to CellGrid::SetCell. A paste and a clear hold the old texts in a CellTexts, an
 * edit in a plain string. The commands refer to the grid without owning it, so it must outlive
 * their use.
 */
#include "GridCommands.h"

namespace kvento {

std::uint64_t CellTexts::BytesFor(std::uint64_t cells, std::uint64_t textBytes) {
    return cells * sizeof(Entry) + textBytes;
}

void CellTexts::Reserve(std::size_t cells, std::size_t textBytes) {
    entries_.reserve(cells);
    texts_.reserve(textBytes);
}

void CellTexts::Add(std::int32_t column, std::int32_t row, std::string_view text) {
    texts_.append(text);
    entries_.push_back(Entry{column, row, texts_.size()});
}

// An entry stores only where its text ends, so a text begins where the one before it ended. With
// "ab" and "c" added, the ends are 2 and 3, and At(1) gives one character from offset 2. The view
// points into texts_, so a later Add may leave it dangling.
CellTexts::Cell CellTexts::At(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : entries_[i - 1].end;
    return Cell{entries_[i].column, entries_[i].row, std::string_view(texts_).substr(begin, entries_[i].end - begin)};
}

void GridCommand::undo() {
    try {
        Undo(grid_);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void GridCommand::redo() {
    // QUndoStack::push calls redo at once; made_ absorbs that call, and later ones write.
    if (std::exchange(made_, false)) return;
    try {
        Redo(grid_);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

EditCommand::EditCommand(CellGrid& grid, std::int32_t column, std::int32_t row, std::string before,
                         std::string after)
    : GridCommand(grid, CellBlock{column, row, column, row}), before_(std::move(before)), after_(std::move(after)) {}

std::uint64_t EditCommand::BytesFor(std::size_t before, std::size_t after) {
    return sizeof(EditCommand) + std::uint64_t{before} + after;
}

void EditCommand::Undo(CellGrid& grid) { grid.SetCell(Changed().left, Changed().top, before_); }

void EditCommand::Redo(CellGrid& grid) { grid.SetCell(Changed().left, Changed().top, after_); }

PasteCommand::PasteCommand(CellGrid& grid, const CellBlock& block, std::string text, CellTexts replaced)
    : GridCommand(grid, block), text_(std::move(text)), replaced_(std::move(replaced)) {}

std::uint64_t PasteCommand::BytesFor(std::size_t text, std::uint64_t replacedCells, std::uint64_t replacedBytes) {
    return sizeof(PasteCommand) + std::uint64_t{text} + CellTexts::BytesFor(replacedCells, replacedBytes);
}

// The replaced texts are in the order of the writes, so one pass over the block puts each
// back and empties the cells that held nothing.
void PasteCommand::Undo(CellGrid& grid) {
    std::size_t next = 0;
    const TextRows rows = SplitTabSeparated(text_);
    ForEachPastedCell(rows, Changed(), [&](std::int32_t column, std::int32_t row, std::string_view) {
        // The record moves on only at a match. If three pasted cells had held "A", nothing and
        // "B", next goes from 0 to 1, stays there for the middle cell, which is emptied, and ends
        // at 2.
        const bool replaced =
            next < replaced_.Count() && replaced_.At(next).column == column && replaced_.At(next).row == row;
        grid.SetCell(column, row, replaced ? replaced_.At(next++).text : std::string_view());
    });
}

void PasteCommand::Redo(CellGrid& grid) {
    ForEachPastedCell(SplitTabSeparated(text_), Changed(),
                      [&](std::int32_t column, std::int32_t row, std::string_view field) {
                          grid.SetCell(column, row, field);
                      });
}

ClearCommand::ClearCommand(CellGrid& grid, const CellBlock& block, CellTexts cleared)
    : GridCommand(grid, block), cleared_(std::move(cleared)) {}

void ClearCommand::Undo(CellGrid& grid) {
    for (std::size_t i = 0; i < cleared_.Count(); ++i) {
        const CellTexts::Cell cell = cleared_.At(i);
        grid.SetCell(cell.column, cell.row, cell.text);
    }
}

void ClearCommand::Redo(CellGrid& grid) {
    for (std::size_t i = 0; i < cleared_.Count(); ++i) grid.SetCell(cleared_.At(i).column, cleared_.At(i).row, "");
}

}  // namespace kvento
