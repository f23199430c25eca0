// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellGrid.h"

#include "Errors.h"

namespace kvento {

// Routes each cell access to one of three sparse stores: row 0 to one sorted line, the rest of
// column 0 to another, everything else to the hash table. The column and row counts are kept apart
// from the texts, so a cell beyond them can still be read and written. SetCell and Resize tell the
// observer themselves, whereas ReplaceInPlace and RestoreInPlace stay silent until
// AnnounceChanged.
CellGrid::CellGrid(std::int32_t colCount, std::int32_t rowCount)
    : colCount_(CheckedSize(colCount)), rowCount_(CheckedSize(rowCount)) {
    if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
    if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
}

void CellGrid::CheckIndex(std::int32_t column, std::int32_t row) {
    if (row < 0) throw EIndexOutOfBounds(row);
    if (column < 0) throw EIndexOutOfBounds(column);
}

std::string_view CellGrid::GetCell(std::int32_t column, std::int32_t row) const {
    CheckIndex(column, row);
    // Row is tested first, so the corner (0, 0) belongs to the header row; SetCell must choose in
    // the same order.
    const CellText* text = row == 0      ? headerRow_.Find(column)
                           : column == 0 ? headerColumn_.Find(row)
                                         : body_.Find(column, row);
    return text == nullptr ? std::string_view() : text->View();
}

void CellGrid::SetCell(std::int32_t column, std::int32_t row, std::string_view text) {
    CheckIndex(column, row);
    if (text.empty()) {
        const bool erased = row == 0      ? headerRow_.Erase(column)
                            : column == 0 ? headerColumn_.Erase(row)
                                          : body_.Erase(column, row);
        // Emptying a cell that held nothing is no change, so the observer is not told.
        if (!erased) return;
    } else if (row == 0) {
        headerRow_.Set(column, text);
    } else if (column == 0) {
        headerColumn_.Set(row, text);
    } else {
        body_.Set(column, row, text);
    }
    if (observer_ != nullptr) observer_->CellChanged(column, row);
}
bool CellGrid::FindStoredRow(std::int32_t row, std::int32_t firstColumn, std::span<StoredCell> cells) {
    // On false, the elements before the first missing cell have already been filled.
    return body_.FindRow(firstColumn, row, cells.size(),
                         [cells](std::size_t c, CellText* text) { cells[c].text_ = text; });
}

ReplacedText CellGrid::ReplaceInPlace(StoredCell cell, std::string_view text) {
    ReplacedText old;
    // Copies the bytes, heap pointer included, so old now owns the former text; Assign does not
    // free it.
    old.text_ = *cell.text_;
    cell.text_->Assign(text);
    return old;
}

void CellGrid::RestoreInPlace(StoredCell cell, ReplacedText old) {
    // Frees the replacement first, then the cell owns old's text again, so the caller must not
    // also Release it.
    cell.text_->Free();
    *cell.text_ = old.text_;
}

void CellGrid::Release(ReplacedText& old) {
    old.text_.Free();
    // Leaves an inline text behind, so a second Release frees nothing.
    old.text_ = CellText::Make("");
}

void CellGrid::AnnounceChanged(const CellBlock& block) const {
    if (observer_ != nullptr) observer_->CellsChanged(block);
}

void CellGridObserver::CellsChanged(const CellBlock& block) {
    for (std::int32_t row = block.top;; ++row) {
        for (std::int32_t column = block.left;; ++column) {
            CellChanged(column, row);
            // Tested before the increment, so a block ending at the largest int32 does not
            // overflow.
            if (column == block.right) break;
        }
        if (row == block.bottom) break;
    }
}

std::int32_t CellGrid::CheckedSize(std::int64_t value) {
    if (value < 1) return 1;
    if (value > kMaxSize) throw EGridTooLarge();
    return static_cast<std::int32_t>(value);
}

void CellGrid::SetColCount(std::int64_t value) { Resize(CheckedSize(value), rowCount_); }

void CellGrid::SetRowCount(std::int64_t value) { Resize(colCount_, CheckedSize(value)); }

void CellGrid::Resize(std::int32_t colCount, std::int32_t rowCount) {
    if (colCount == colCount_ && rowCount == rowCount_) return;
    if (observer_ != nullptr) observer_->SizeChanging(colCount, rowCount);
    // With one fixed column, shrinking to 1 gives 0 fixed; growing to 5 later leaves it 0.
    if (colCount <= fixedCols_) fixedCols_ = colCount - 1;
    if (rowCount <= fixedRows_) fixedRows_ = rowCount - 1;
    colCount_ = colCount;
    rowCount_ = rowCount;
    if (observer_ != nullptr) observer_->SizeChanged();
}

}  // namespace kvento
