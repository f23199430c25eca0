// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridEdits.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kvento {
namespace {

// The texts of many cells in one buffer, in the order they were added.
class CellTexts {
public:
    struct Cell {
        std::int32_t column;
        std::int32_t row;
        std::string_view text;
    };

    // What a record of this many cells holding this many bytes of text takes.
    static std::uint64_t BytesFor(std::uint64_t cells, std::uint64_t textBytes) {
        return cells * sizeof(Entry) + textBytes;
    }

    // Callers count the cells and bytes beforehand, so that filling the record allocates each
    // buffer once.
    void Reserve(std::size_t cells, std::size_t textBytes) {
        entries_.reserve(cells);
        texts_.reserve(textBytes);
    }
    void Add(std::int32_t column, std::int32_t row, std::string_view text) {
        texts_.append(text);
        // The end is taken after the append, so each text starts where the previous one ends:
        // adding "ab" and then "cde" stores the ends 2 and 5, and At(1) gives the bytes from 2 up
        // to 5.
        entries_.push_back(Entry{column, row, texts_.size()});
    }
    std::size_t Count() const { return entries_.size(); }
    // The text is a view into texts_, so it holds only until an Add or the end of this object. The
    // index must be below Count().
    Cell At(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : entries_[i - 1].end;
        return Cell{entries_[i].column, entries_[i].row,
                    std::string_view(texts_).substr(begin, entries_[i].end - begin)};
    }

private:
    // An offset, unlike a view, stays right when texts_ reallocates and when the whole object is
    // moved into a record.
    struct Entry {
        std::int32_t column;
        std::int32_t row;
        std::size_t end;  // of the text in texts_
    };
    std::vector<Entry> entries_;
    std::string texts_;
};

void WriteCells(CellGrid& grid, const TextRows& rows, const CellBlock& block) {
    ForEachPastedCell(TextRowsCells{rows}, block, [&](std::int32_t column, std::int32_t row, std::string_view field) {
        grid.SetCell(column, row, field);
    });
}

// Calls meanwhile, when given, once for every kCellsBetweenTurns cells counted: the
// turns of a long paste.
class Turns {
public:
    explicit Turns(const std::function<void()>& meanwhile) : meanwhile_(meanwhile) {}
    void Count() {
        // The count runs on across the passes of one paste, so a turn may fall due in the middle
        // of any of them: with 8192 cells between turns, two passes of 5000 cells give one turn,
        // during the second.
        if (!meanwhile_ || ++counted_ < kCellsBetweenTurns) return;
        counted_ = 0;
        meanwhile_();
    }

private:
    const std::function<void()>& meanwhile_;
    std::uint64_t counted_ = 0;
};

// The bytes of the rows joined with tabs and line breaks (JoinTabSeparated), not joined.
std::uint64_t TabSeparatedLength(const TextRows& rows) {
    // The rows {"a", "bc"} and {"d"} take one line break, one tab and four bytes of text, 6 in
    // all. The tests for empty keep the unsigned size() - 1 from wrapping round.
    std::uint64_t bytes = rows.empty() ? 0 : rows.size() - 1;
    for (const std::vector<std::string>& fields : rows) {
        if (!fields.empty()) bytes += fields.size() - 1;
        for (const std::string& field : fields) bytes += field.size();
    }
    return bytes;
}

class CellEditRecord : public HistoryRecord {
public:
    CellEditRecord(std::int32_t column, std::int32_t row, std::string before, std::string after)
        : HistoryRecord(CellBlock{column, row, column, row}), before_(std::move(before)), after_(std::move(after)) {}
    // Static, so that the history can be asked for room before any text is copied into a record.
    static std::uint64_t BytesFor(std::size_t before, std::size_t after) {
        return sizeof(CellEditRecord) + std::uint64_t{before} + after;
    }

private:
    void Undo(CellGrid& grid) const override { grid.SetCell(Changed().left, Changed().top, before_); }
    void Redo(CellGrid& grid) const override { grid.SetCell(Changed().left, Changed().top, after_); }

    std::string before_;
    std::string after_;
};

// The rows pasted into the block and the texts they replaced that were not empty, in
// the order the paste wrote them.
class PasteRecord : public HistoryRecord {
public:
    PasteRecord(const CellBlock& block, TextRows rows, CellTexts replaced)
        : HistoryRecord(block), rows_(std::move(rows)), replaced_(std::move(replaced)) {}
    static std::uint64_t BytesFor(const TextRows& rows, std::uint64_t replacedCells, std::uint64_t replacedBytes) {
        return sizeof(PasteRecord) + TabSeparatedLength(rows) + CellTexts::BytesFor(replacedCells, replacedBytes);
    }

    // One pass over the block puts each replaced text back and empties the cells that
    // held nothing.
    void Undo(CellGrid& grid) const override {
        // Works as a merge: replaced_ was filled by the same walk over the same rows and block, so
        // the next text to put back is always the one at next, and no search is needed. Were the
        // order of either walk changed alone, the texts would no longer match and their cells
        // would be emptied.
        std::size_t next = 0;
        ForEachPastedCell(TextRowsCells{rows_}, Changed(), [&](std::int32_t column, std::int32_t row, std::string_view) {
            const bool replaced =
                next < replaced_.Count() && replaced_.At(next).column == column && replaced_.At(next).row == row;
            grid.SetCell(column, row, replaced ? replaced_.At(next++).text : std::string_view());
        });
    }
    void Redo(CellGrid& grid) const override { WriteCells(grid, rows_, Changed()); }
    const TextRows& Rows() const { return rows_; }

private:
    TextRows rows_;
    CellTexts replaced_;
};

// The texts of the cells a clear emptied, within the block that was selected.
class ClearRecord : public HistoryRecord {
public:
    ClearRecord(const CellBlock& block, CellTexts cleared) : HistoryRecord(block), cleared_(std::move(cleared)) {}

private:
    void Undo(CellGrid& grid) const override {
        for (std::size_t i = 0; i < cleared_.Count(); ++i) {
            const CellTexts::Cell cell = cleared_.At(i);
            grid.SetCell(cell.column, cell.row, cell.text);
        }
    }
    void Redo(CellGrid& grid) const override {
        // Only the places are used, so cells of the block that were empty at the clear are not
        // written.
        for (std::size_t i = 0; i < cleared_.Count(); ++i) grid.SetCell(cleared_.At(i).column, cleared_.At(i).row, "");
    }

    CellTexts cleared_;
};

}  // namespace

std::optional<CellBlock> PasteCells(EditHistory& history, std::int32_t column, std::int32_t row, TextRows rows,
                                    const std::function<void()>& meanwhile) {
    CellGrid& grid = history.Grid();
    const std::optional<CellBlock> block = PastedBlock(grid, column, row, TextRowsCells{rows});
    if (!block) return std::nullopt;
    Turns turns(meanwhile);
    std::uint64_t replacedCells = 0;
    std::uint64_t replacedBytes = 0;
    std::uint64_t addedToBody = 0;
    // The first pass only measures, so that the history can be asked for room before the replaced
    // texts are copied. The later passes rely on these counts and texts, so meanwhile must not
    // change the cells.
    ForEachPastedCell(TextRowsCells{rows}, *block, [&](std::int32_t c, std::int32_t r, std::string_view field) {
        const std::string_view old = grid.GetCell(c, r);
        replacedCells += old.empty() ? 0 : 1;
        replacedBytes += old.size();
        // Counts the cells outside row 0 and column 0 that go from empty to filled. Cells that the
        // paste empties are not subtracted, so this is the growth before any of them are freed.
        addedToBody += c >= 1 && r >= 1 && old.empty() && !field.empty() ? 1 : 0;
        turns.Count();
    });
    std::unique_ptr<PasteRecord> record;
    if (history.Admits(PasteRecord::BytesFor(rows, replacedCells, replacedBytes))) {
        CellTexts replaced;
        replaced.Reserve(replacedCells, replacedBytes);
        ForEachPastedCell(TextRowsCells{rows}, *block, [&](std::int32_t c, std::int32_t r, std::string_view) {
            if (const std::string_view old = grid.GetCell(c, r); !old.empty()) replaced.Add(c, r, old);
            turns.Count();
        });
        // From here on rows is empty and the record owns the texts. Without a record, rows keeps
        // them, and the writing below picks whichever holds them.
        record = std::make_unique<PasteRecord>(*block, std::move(rows), std::move(replaced));
    }
    // Grown once, before any cell changes, rather than in the middle of the writing,
    // where moving millions of cells would keep a turn waiting.
    grid.ReserveBodyCells(addedToBody);
    // Only the writing is guarded. An error before this point has changed no cell, so the history
    // still fits the grid and is kept.
    try {
        // The record holds the rows now.
        ForEachPastedCell(TextRowsCells{record ? record->Rows() : rows}, *block,
                          [&](std::int32_t c, std::int32_t r, std::string_view field) {
                              grid.SetCell(c, r, field);
                              turns.Count();
                          });
    } catch (...) {
        // Stopped half-way: the cells match no record.
        history.Clear();
        throw;
    }
    // Added only after every cell is written, so the history never holds a paste that did not
    // finish.
    if (record) history.Add(std::move(record));
    return block;
}

void ClearCells(EditHistory& history, const CellBlock& block) {
    CellGrid& grid = history.Grid();
    std::uint64_t cells = 0;
    std::uint64_t bytes = 0;
    grid.VisitBlock(block, [&](std::int32_t, std::int32_t, std::string_view text) {
        ++cells;
        bytes += text.size();
        return true;
    });
    // A block without texts changes nothing, so it leaves no step to undo.
    if (cells == 0) return;
    const bool recorded = history.Admits(CellTexts::BytesFor(cells, bytes));
    CellTexts cleared;
    cleared.Reserve(cells, recorded ? bytes : 0);
    grid.VisitBlock(block, [&](std::int32_t column, std::int32_t row, std::string_view text) {
        // The place is needed for the emptying below even when nothing is recorded; the empty text
        // then spares copying the contents.
        cleared.Add(column, row, recorded ? text : std::string_view());
        return true;
    });
    try {
        // Runs over the collected places rather than inside VisitBlock, so that no cell is changed
        // while the grid is being walked.
        for (std::size_t i = 0; i < cleared.Count(); ++i) grid.SetCell(cleared.At(i).column, cleared.At(i).row, "");
    } catch (...) {
        history.Clear();
        throw;
    }
    if (recorded) history.Add(std::make_unique<ClearRecord>(block, std::move(cleared)));
}

std::optional<std::string> TextBeforeEdit(const EditHistory& history, std::int32_t column, std::int32_t row) {
    const std::string_view text = history.Grid().GetCell(column, row);
    // No value means that the text was not kept, which makes RecordCellEdit clear the history; a
    // cell that was empty gives an empty string instead.
    if (!history.Affords(CellEditRecord::BytesFor(text.size(), text.size()))) return std::nullopt;
    return std::string(text);
}

void RecordCellEdit(EditHistory& history, std::int32_t column, std::int32_t row, std::optional<std::string> before) {
    // Read from the grid, so the new text must already have been written to the cell.
    const std::string_view after = history.Grid().GetCell(column, row);
    if (before && *before == after) return;
    // The test of before comes first, since its size can be read only when it was kept.
    if (!before || !history.Admits(CellEditRecord::BytesFor(before->size(), after.size()))) {
        history.Clear();
        return;
    }
    std::unique_ptr<HistoryRecord> record;
    // The cell already holds its new text, so if the record cannot be built the older records no
    // longer follow from the grid's state, and they go before the error passes on.
    try {
        record = std::make_unique<CellEditRecord>(column, row, std::move(*before), std::string(after));
    } catch (...) {
        history.Clear();
        throw;
    }
    history.Add(std::move(record));
}

}  // namespace kvento
