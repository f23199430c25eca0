// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving a grid as a user does: its context menu opened over the current cell and an
// entry clicked, a block selected; and reading back what it holds and selects.

#include <QContextMenuEvent>
#include <QRect>
#include <QTest>

#include "CellGridModel.h"
#include "GridMenu.h"
#include "StringGrid.h"

namespace kvento::test {

// A right click over the current cell.
inline GridMenu& OpenMenu(StringGrid& grid) {
    const QPoint at = grid.visualRect(grid.currentIndex()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(grid.viewport(), &event);
    return grid.ContextMenu();
}

// Opens the menu and clicks the entry; false when the menu did not show or stayed open.
inline bool Choose(StringGrid& grid, GridAction action) {
    GridMenu& menu = OpenMenu(grid);
    if (!QTest::qWaitForWindowExposed(&menu)) return false;
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(grid.Action(action)).center());
    QCoreApplication::processEvents();
    return !menu.isVisible();
}

// Grid cells (columns left to right, rows top to bottom), as a QRect for readable failures.
inline QRect Cells(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

// Selects the block of cells with its first cell current.
inline void Select(StringGrid& grid, const QRect& cells) {
    const QModelIndex first = grid.Model().IndexOfCell(cells.left(), cells.top());
    grid.setCurrentIndex(first);
    grid.selectionModel()->select(QItemSelection(first, grid.Model().IndexOfCell(cells.right(), cells.bottom())),
                                  QItemSelectionModel::ClearAndSelect);
}

// The smallest block of grid cells holding the selection; a null QRect when nothing is selected.
inline QRect SelectedCells(const StringGrid& grid) {
    QRect cells;
    for (const QItemSelectionRange& range : grid.selectionModel()->selection()) {
        const QRect block = Cells(grid.Model().GridColumn(range.left()), grid.Model().GridRow(range.top()),
                                  grid.Model().GridColumn(range.right()), grid.Model().GridRow(range.bottom()));
        cells = cells.isNull() ? block : cells.united(block);
    }
    return cells;
}

inline QString CellText(const StringGrid& grid, int column, int row) {
    return QString::fromStdString(std::string(grid.Grid().GetCell(column, row)));
}

}  // namespace kvento::test
