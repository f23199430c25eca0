// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellGridModel.h"

#include <algorithm>
#include <utility>

namespace kvento {

CellGridModel::CellGridModel(CellGrid& grid, int shownColumnLimit, int shownRowLimit, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shownColumnLimit_(shownColumnLimit), shownRowLimit_(shownRowLimit) {
    grid_.SetObserver(this);
}

CellGridModel::~CellGridModel() { grid_.SetObserver(nullptr); }

int CellGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::min(grid_.RowCount() - grid_.FixedRows(), shownRowLimit_);
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::min(grid_.ColCount() - grid_.FixedCols(), shownColumnLimit_);
}

QModelIndex CellGridModel::IndexOfCell(std::int32_t column, std::int32_t row) const {
    return index(row - grid_.FixedRows(), column - grid_.FixedCols());
}

QString WholeCellText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString DrawnCellText(std::string_view text) {
    if (text.size() <= static_cast<std::size_t>(kMostDrawnCharacters)) return WholeCellText(text);
    // A character takes at most four bytes, so these bytes hold enough whole characters
    // that a character cut at their end falls beyond the ones kept.
    const std::size_t enough = std::min(text.size(), 4 * static_cast<std::size_t>(kMostDrawnCharacters));
    QString drawn = QString::fromUtf8(text.data(), static_cast<qsizetype>(enough));
    if (drawn.size() <= kMostDrawnCharacters) return drawn;
    // Never half of a pair of UTF-16 units.
    drawn.truncate(drawn[kMostDrawnCharacters].isLowSurrogate() ? kMostDrawnCharacters - 1 : kMostDrawnCharacters);
    return drawn;
}

QString CellGridModel::WholeText(std::int32_t column, std::int32_t row) const {
    return WholeCellText(grid_.GetCell(column, row));
}

QString CellGridModel::DrawnText(std::int32_t column, std::int32_t row) const {
    return DrawnCellText(grid_.GetCell(column, row));
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return DrawnText(GridColumn(index.column()), GridRow(index.row()));
    if (role == Qt::EditRole) return WholeText(GridColumn(index.column()), GridRow(index.row()));
    return {};
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // The grid announces the change itself, through CellChanged.
    grid_.SetCell(GridColumn(index.column()), GridRow(index.row()), value.toString().toStdString());
    return true;
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return grid_.FixedRows() > 0 ? QVariant(WholeText(GridColumn(section), 0)) : QVariant();
    return grid_.FixedCols() > 0 ? QVariant(WholeText(0, GridRow(section))) : QVariant();
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void CellGridModel::ChangedLines::Add(int line) {
    first = Empty() ? line : std::min(first, line);
    last = std::max(last, line);
}

void CellGridModel::CellChanged(std::int32_t column, std::int32_t row) {
    ++changeCount_;
    const bool fixedColumn = column < grid_.FixedCols();
    const bool fixedRow = row < grid_.FixedRows();
    const int modelColumn = column - grid_.FixedCols();
    const int modelRow = row - grid_.FixedRows();
    // A cell outside what the view shows has nothing to redraw.
    if (modelColumn >= columnCount() || modelRow >= rowCount()) return;
    if (fixedColumn && fixedRow) return;  // the corner: never written, drawn empty
    if (fixedRow) {
        changedColumnHeaders_.Add(modelColumn);
    } else if (fixedColumn) {
        changedRowHeaders_.Add(modelRow);
    } else {
        changedColumns_.Add(modelColumn);
        changedRows_.Add(modelRow);
    }
    AnnounceSoon();
}

// A block of body cells, as the rows of a pivot step: counted cell by cell, gathered at
// once. A block that reaches the fixed lines is taken cell by cell.
void CellGridModel::CellsChanged(const CellBlock& block) {
    if (block.left < grid_.FixedCols() || block.top < grid_.FixedRows()) return CellGridObserver::CellsChanged(block);
    changeCount_ += static_cast<std::uint64_t>(block.CellCount());
    const std::int64_t firstColumn = std::int64_t{block.left} - grid_.FixedCols();
    const std::int64_t firstRow = std::int64_t{block.top} - grid_.FixedRows();
    // Only the part that the view shows has anything to redraw.
    if (firstColumn >= columnCount() || firstRow >= rowCount()) return;
    changedColumns_.Add(static_cast<int>(firstColumn));
    changedColumns_.Add(static_cast<int>(std::min<std::int64_t>(block.right - grid_.FixedCols(), columnCount() - 1)));
    changedRows_.Add(static_cast<int>(firstRow));
    changedRows_.Add(static_cast<int>(std::min<std::int64_t>(block.bottom - grid_.FixedRows(), rowCount() - 1)));
    AnnounceSoon();
}

void CellGridModel::AnnounceSoon() {
    if (!announcementDue_) {
        announcementDue_ = true;
        QMetaObject::invokeMethod(this, &CellGridModel::AnnounceChanges, Qt::QueuedConnection);
    }
}

void CellGridModel::AnnounceChanges() {
    announcementDue_ = false;
    // Taken out first: a view that reads the texts again may not change the grid, but
    // nothing is lost if it does.
    const ChangedLines columns = std::exchange(changedColumns_, {});
    const ChangedLines rows = std::exchange(changedRows_, {});
    const ChangedLines columnHeaders = std::exchange(changedColumnHeaders_, {});
    const ChangedLines rowHeaders = std::exchange(changedRowHeaders_, {});
    if (!columns.Empty())
        emit dataChanged(index(rows.first, columns.first), index(rows.last, columns.last),
                         {Qt::DisplayRole, Qt::EditRole});
    if (!columnHeaders.Empty()) emit headerDataChanged(Qt::Horizontal, columnHeaders.first, columnHeaders.last);
    if (!rowHeaders.Empty()) emit headerDataChanged(Qt::Vertical, rowHeaders.first, rowHeaders.last);
}

// A change of size may also take the fixed lines away, which moves every item: the
// view starts afresh, and what was gathered before is drawn with the rest. The texts
// are read again only for what the view shows.
void CellGridModel::SizeChanging(std::int32_t, std::int32_t) {
    ++changeCount_;
    beginResetModel();
    changedColumns_ = changedRows_ = changedColumnHeaders_ = changedRowHeaders_ = {};
}

void CellGridModel::SizeChanged() { endResetModel(); }

}  // namespace kvento
