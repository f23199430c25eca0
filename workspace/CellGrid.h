// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One grid of text cells addressed (column, row), both counted from 0: the matrix as
// typed, the matrix being eliminated, or the values of the unknowns.
//
// The store is sparse: only cells that hold a non-empty text take room, every text is
// kept whatever the size, and no change of size alters, removes or moves a text. The
// header lines, row 0 and column 0, are kept in order along the line, as the set-up
// writes them; the body is a hash table.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "CellTable.h"
#include "SortedCells.h"

namespace kvento {

struct CellBlock;

// Learns of every change, so that a view can follow the grid without the grid knowing it.
class CellGridObserver {
public:
    virtual ~CellGridObserver() = default;
    virtual void CellChanged(std::int32_t column, std::int32_t row) = 0;
    // Every cell of the block changed; by default one CellChanged a cell, row by row.
    virtual void CellsChanged(const CellBlock& block);
    // Before and after a change of ColCount or RowCount (and of the fixed counts with it).
    virtual void SizeChanging(std::int32_t newColCount, std::int32_t newRowCount) = 0;
    virtual void SizeChanged() = 0;
};

// A block of cells from (left, top) to (right, bottom), both corners included.
struct CellBlock {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;

    std::int64_t ColumnCount() const { return std::int64_t{right} - left + 1; }
    std::int64_t RowCount() const { return std::int64_t{bottom} - top + 1; }
    std::int64_t CellCount() const { return ColumnCount() * RowCount(); }
    bool Contains(std::int32_t column, std::int32_t row) const {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    bool operator==(const CellBlock&) const = default;
};

// A body cell that holds a text, found once, so that its text can be read and replaced
// without another look-up; valid until the grid gains or loses a cell.
class StoredCell {
public:
    std::string_view Text() const { return text_->View(); }

private:
    friend class CellGrid;
    CellText* text_ = nullptr;
};

// The text a cell held before CellGrid::ReplaceInPlace: given back to RestoreInPlace to
// undo the change, or to Release once the change is kept.
class ReplacedText {
public:
    // Whether Release has anything to do: only a long text takes room of its own.
    bool NeedsRelease() const { return text_.OnHeap(); }

private:
    friend class CellGrid;
    CellText text_ = CellText::Make("");
};

class CellGrid {
public:
    static constexpr std::int32_t kMaxSize = 134217725;

    CellGrid(std::int32_t colCount, std::int32_t rowCount);
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    // The text at (column, row), "" when there is none; any column and row >= 0. The
    // view is valid until the grid next changes.
    std::string_view GetCell(std::int32_t column, std::int32_t row) const;
    // Stores the text; the empty text empties the cell. The size does not change.
    void SetCell(std::int32_t column, std::int32_t row, std::string_view text);

    std::int32_t ColCount() const { return colCount_; }
    std::int32_t RowCount() const { return rowCount_; }
    std::int32_t FixedCols() const { return fixedCols_; }
    std::int32_t FixedRows() const { return fixedRows_; }

    // A value below 1 becomes 1; above kMaxSize fails with EGridTooLarge and nothing
    // changes. A size that reaches the fixed lines takes them away, for good.
    // The value is wide, so that sums such as n + 2 are formed without overflow.
    void SetColCount(std::int64_t value);
    void SetRowCount(std::int64_t value);

    // Calls visit(column, text) for the cells of row 0 that hold a text, from the left,
    // until visit returns false. The grid must not change during the visit.
    template <typename Visit>
    void VisitHeaderRow(Visit visit) const {
        for (std::size_t i = 0; i < headerRow_.Size(); ++i)
            if (!visit(headerRow_.IndexAt(i), headerRow_.TextAt(i))) return;
    }
    // Calls visit(column, row, text) for every cell of the body (column and row both at
    // least 1) that holds a text, in no particular order. The grid must not change
    // during the visit.
    template <typename Visit>
    void VisitBody(Visit visit) const {
        body_.ForEach(visit);
    }
    // Calls visit(column, row, text) for every cell of the block that holds a text, in no
    // particular order, until visit returns false; returns whether it went to the end.
    // Cells that hold nothing are never visited, so a block of any size costs no more
    // than the cells stored. The block lies within columns and rows >= 0, left <= right
    // and top <= bottom. The grid must not change during the visit.
    template <typename Visit>
    bool VisitBlock(const CellBlock& block, Visit visit) const {
        if (block.top == 0 &&
            !headerRow_.VisitRange(block.left, block.right, [&](std::int32_t column, std::string_view text) {
                return visit(column, std::int32_t{0}, text);
            }))
            return false;
        const std::int32_t top = block.top == 0 ? 1 : block.top;
        if (top > block.bottom) return true;
        if (block.left == 0 &&
            !headerColumn_.VisitRange(top, block.bottom, [&](std::int32_t row, std::string_view text) {
                return visit(std::int32_t{0}, row, text);
            }))
            return false;
        const std::int32_t left = block.left == 0 ? 1 : block.left;
        if (left > block.right) return true;
        return body_.VisitBlock(left, top, block.right, block.bottom, visit);
    }
    std::size_t BodyCellCount() const { return body_.Size(); }
    // Room for this many more texts in the body, as a paste of that many cells asks for
    // before it writes them (CellTable::Reserve).
    void ReserveBodyCells(std::size_t more) { body_.Reserve(body_.Size() + more); }
    // Room for a body of this many texts, made on any thread, and taken in by the body
    // when larger than its own (CellTable::Room).
    static CellTable::Room MakeBodyRoom(std::size_t cells) { return CellTable::MakeRoom(cells); }
    std::size_t BodyCellsWithoutGrowing() const { return body_.CellsWithoutGrowing(); }
    void TakeBodyRoom(CellTable::Room room) { body_.TakeRoom(std::move(room)); }
    std::size_t StoredCellCount() const { return headerRow_.Size() + headerColumn_.Size() + body_.Size(); }

    // Rewriting rows in place, from several threads at once: each thread finds the cells
    // of its own rows and replaces their texts where they lie. No cell is added or
    // removed, so the store never grows and no cell moves, and no thread touches a cell
    // of another's rows; while they write, nothing else may change the grid. The
    // observer hears nothing of it until AnnounceChanged, which the thread that owns the
    // grid calls once the rows are written.
    //
    // Finds the body cells of columns firstColumn, firstColumn + 1, ... of the row, one
    // for each element of cells; false when any of them holds no text. The row and the
    // first column are at least 1.
    bool FindStoredRow(std::int32_t row, std::int32_t firstColumn, std::span<StoredCell> cells);
    // Asks for the memory of a body cell ahead of its look-up, so that a thread can fetch
    // its next row while it computes the one in hand.
    void PrefetchCell(std::int32_t column, std::int32_t row) const { body_.Prefetch(column, row); }
    // Replaces the cell's text with a text that is not empty; allocates only for a text
    // longer than CellText::kInlineCapacity.
    ReplacedText ReplaceInPlace(StoredCell cell, std::string_view text);
    void RestoreInPlace(StoredCell cell, ReplacedText old);
    void Release(ReplacedText& old);
    // Tells the observer, if any, that every cell of the block changed.
    void AnnounceChanged(const CellBlock& block) const;

    // At most one observer; nullptr for none.
    void SetObserver(CellGridObserver* observer) { observer_ = observer; }
    CellGridObserver* Observer() const { return observer_; }

private:
    static void CheckIndex(std::int32_t column, std::int32_t row);
    static std::int32_t CheckedSize(std::int64_t value);
    void Resize(std::int32_t colCount, std::int32_t rowCount);

    std::int32_t colCount_;
    std::int32_t rowCount_;
    std::int32_t fixedCols_ = 1;
    std::int32_t fixedRows_ = 1;
    SortedCells headerRow_;     // row 0, by column
    SortedCells headerColumn_;  // column 0 below row 0, by row
    CellTable body_;
    CellGridObserver* observer_ = nullptr;
};

// True exactly when the text is the one character "0": no trimming, no reading as a number.
inline bool IsZeroText(std::string_view text) { return text == "0"; }

}  // namespace kvento
