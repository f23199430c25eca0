// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChangedCellDelegate.h"

#include <QPainter>
#include <QPen>

namespace kvento {

void ChangedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool marked = index.data(Qt::BackgroundRole).isValid();
    if (!marked || !(option.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The mark and its text as on a cell neither selected nor current, then the
    // selection's colour as a frame inside the cell: the style's focus frame would tint
    // the mark.
    QStyleOptionViewItem unselected(option);
    unselected.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, unselected, index);
    const QPalette::ColorGroup group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    constexpr int kFrame = 2;
    QPen pen(option.palette.color(group, QPalette::Highlight), kFrame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option.rect).adjusted(kFrame / 2.0, kFrame / 2.0, -kFrame / 2.0, -kFrame / 2.0));
    painter->restore();
}

}  // namespace kvento
