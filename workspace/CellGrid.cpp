#include "CellGrid.h"

#include "Errors.h"

namespace kvento {
namespace {

const std::string kEmptyText;

}  // namespace

CellGrid::CellGrid(std::int32_t colCount, std::int32_t rowCount)
    : colCount_(CheckedSize(colCount)), rowCount_(CheckedSize(rowCount)) {
    if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
    if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
}

std::uint64_t CellGrid::Key(std::int32_t column, std::int32_t row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32 | static_cast<std::uint32_t>(row);
}

void CellGrid::CheckIndex(std::int32_t column, std::int32_t row) {
    if (row < 0) throw EIndexOutOfBounds(row);
    if (column < 0) throw EIndexOutOfBounds(column);
}

const std::string& CellGrid::GetCell(std::int32_t column, std::int32_t row) const {
    CheckIndex(column, row);
    const auto found = cells_.find(Key(column, row));
    return found == cells_.end() ? kEmptyText : found->second;
}

void CellGrid::SetCell(std::int32_t column, std::int32_t row, std::string text) {
    CheckIndex(column, row);
    const std::uint64_t key = Key(column, row);
    if (text.empty()) {
        if (cells_.erase(key) == 0) return;
        if (row == 0) headerRowColumns_.erase(column);
    } else {
        if (row == 0) headerRowColumns_.insert(column);
        cells_.insert_or_assign(key, std::move(text));
    }
    if (observer_ != nullptr) observer_->CellChanged(column, row);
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
    if (colCount <= fixedCols_) fixedCols_ = colCount - 1;
    if (rowCount <= fixedRows_) fixedRows_ = rowCount - 1;
    colCount_ = colCount;
    rowCount_ = rowCount;
    if (observer_ != nullptr) observer_->SizeChanged();
}

}  // namespace kvento
