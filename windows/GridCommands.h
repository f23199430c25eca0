#pragma once

// The changes a grid's history undoes and redoes, cell by cell through SetCell: an edit,
// a paste and a clear. Each is recorded once it is made, so its first redo writes
// nothing. An error in undoing or redoing is kept, never thrown through QUndoStack, for
// the history to deal with.

#include <QUndoCommand>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "TabSeparated.h"

namespace kvento {

// The texts of many cells in one buffer, in the order they were added.
class CellTexts {
public:
    struct Cell {
        std::int32_t column;
        std::int32_t row;
        std::string_view text;
    };

    // What a record of this many cells holding this many bytes of text takes.
    static std::uint64_t BytesFor(std::uint64_t cells, std::uint64_t textBytes);

    void Reserve(std::size_t cells, std::size_t textBytes);
    void Add(std::int32_t column, std::int32_t row, std::string_view text);
    std::size_t Count() const { return entries_.size(); }
    Cell At(std::size_t i) const;

private:
    struct Entry {
        std::int32_t column;
        std::int32_t row;
        std::size_t end;  // of the text in texts_
    };
    std::vector<Entry> entries_;
    std::string texts_;
};

class GridCommand : public QUndoCommand {
public:
    // The cells the change wrote, which an undo or a redo selects.
    const CellBlock& Changed() const { return changed_; }
    // The error the last undo or redo ended with, if any; taken out.
    std::exception_ptr TakeFailure() const { return std::exchange(failure_, nullptr); }

    void undo() final;
    void redo() final;

protected:
    GridCommand(CellGrid& grid, const CellBlock& changed) : grid_(grid), changed_(changed) {}
    virtual void Undo(CellGrid& grid) = 0;
    virtual void Redo(CellGrid& grid) = 0;

private:
    CellGrid& grid_;
    CellBlock changed_;
    bool made_ = true;  // until the first redo: the grid holds the change already
    // QUndoStack hands its commands out as const; the failure is a message to the history.
    mutable std::exception_ptr failure_;
};

// One cell's text before its editor opened and after it went.
class EditCommand : public GridCommand {
public:
    EditCommand(CellGrid& grid, std::int32_t column, std::int32_t row, std::string before, std::string after);
    static std::uint64_t BytesFor(std::size_t before, std::size_t after);

private:
    void Undo(CellGrid& grid) override;
    void Redo(CellGrid& grid) override;

    std::string before_;
    std::string after_;
};

// Calls visit(column, row, field) for each cell a paste of the rows writes into the block,
// which starts at the first cell pasted into: row by row, each row from the left.
template <typename Visit>
void ForEachPastedCell(const TextRows& rows, const CellBlock& block, Visit visit) {
    for (std::int64_t i = 0; i < block.RowCount() && i < std::int64_t(rows.size()); ++i) {
        const std::vector<std::string>& fields = rows[static_cast<std::size_t>(i)];
        for (std::int64_t j = 0; j < block.ColumnCount() && j < std::int64_t(fields.size()); ++j)
            visit(static_cast<std::int32_t>(block.left + j), static_cast<std::int32_t>(block.top + i),
                  std::string_view(fields[static_cast<std::size_t>(j)]));
    }
}

// A block of tab-separated text put into the cells of the block, and the texts it
// replaced that were not empty, in the order it wrote them.
class PasteCommand : public GridCommand {
public:
    PasteCommand(CellGrid& grid, const CellBlock& block, std::string text, CellTexts replaced);
    static std::uint64_t BytesFor(std::size_t text, std::uint64_t replacedCells, std::uint64_t replacedBytes);

private:
    void Undo(CellGrid& grid) override;
    void Redo(CellGrid& grid) override;

    std::string text_;
    CellTexts replaced_;
};

// The texts of the cells a clear emptied, within the block that was selected.
class ClearCommand : public GridCommand {
public:
    ClearCommand(CellGrid& grid, const CellBlock& block, CellTexts cleared);

private:
    void Undo(CellGrid& grid) override;
    void Redo(CellGrid& grid) override;

    CellTexts cleared_;
};

}  // namespace kvento
