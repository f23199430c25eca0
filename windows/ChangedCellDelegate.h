// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the view of the steps draws a cell: as any view does, but a changed cell keeps its
// mark when it is selected or current, the selection drawn as a frame around it.

#include <QStyledItemDelegate>

namespace kvento {

class ChangedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kvento
