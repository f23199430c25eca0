// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A CellGrid as a Qt table model. The fixed lines are the view's headers and the body
// cells are the model's items, so headers can be neither edited nor selected. Every
// text is read from the grid when the view asks for it; nothing is copied.
//
// A set-up or a solve writes thousands of cells in one handler, during which nothing is
// drawn anyway: the changes are gathered and announced together, as one range for the
// cells and one for each header, once the handler has returned to the event loop.

#include <QAbstractTableModel>
#include <cstdint>
#include <string_view>

#include "CellGrid.h"

namespace kvento {

// A cell is drawn from the beginning of its text, cut off at its edge; the style lays
// out the whole of the text it is given at every paint, so a longer text is given to a
// view only up to this many characters. The editor gets all of it.
inline constexpr qsizetype kMostDrawnCharacters = 1024;

// A cell's text whole, for the editor and the headers; and as much of it as a paint shows.
QString WholeCellText(std::string_view text);
QString DrawnCellText(std::string_view text);

class CellGridModel : public QAbstractTableModel, private CellGridObserver {
    Q_OBJECT

public:
    // The view places its lines in 32-bit pixels, so it can show only so many; the
    // grid beyond that keeps every text, and only the view stops short of it.
    CellGridModel(CellGrid& grid, int shownColumnLimit, int shownRowLimit, QObject* parent = nullptr);
    ~CellGridModel() override;

    static constexpr qsizetype kMostDrawnCharacters = kvento::kMostDrawnCharacters;

    CellGrid& Grid() const { return grid_; }
    // How many changes the grid has told of (a cell written, a size set), by which the
    // window tells whether a grid changed between two moments.
    std::uint64_t ChangeCount() const { return changeCount_; }

    // Between the model's items and the grid's cells.
    std::int32_t GridColumn(int modelColumn) const { return modelColumn + grid_.FixedCols(); }
    std::int32_t GridRow(int modelRow) const { return modelRow + grid_.FixedRows(); }
    QModelIndex IndexOfCell(std::int32_t column, std::int32_t row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void CellChanged(std::int32_t column, std::int32_t row) override;
    void CellsChanged(const CellBlock& block) override;
    void SizeChanging(std::int32_t newColCount, std::int32_t newRowCount) override;
    void SizeChanged() override;

    // A cell's whole text, for the editor and the headers; and as much of it as a paint shows.
    QString WholeText(std::int32_t column, std::int32_t row) const;
    QString DrawnText(std::int32_t column, std::int32_t row) const;
    void AnnounceChanges();
    void AnnounceSoon();

    // The lines or the block of lines whose texts changed and are not yet announced.
    struct ChangedLines {
        int first = -1;
        int last = -1;
        void Add(int line);
        bool Empty() const { return first < 0; }
    };

    CellGrid& grid_;
    ChangedLines changedColumns_;  // in the body
    ChangedLines changedRows_;     // in the body
    ChangedLines changedColumnHeaders_;
    ChangedLines changedRowHeaders_;
    bool announcementDue_ = false;
    std::uint64_t changeCount_ = 0;
    int shownColumnLimit_;
    int shownRowLimit_;
};

}  // namespace kvento
