// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridHeader.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "Appearance.h"

namespace kvento {

GridHeader::GridHeader(Qt::Orientation orientation, int sectionSize, int crossSize, QWidget* parent)
    : QHeaderView(orientation, parent), crossSize_(crossSize) {
    // Otherwise the style and the font set the smallest section size, which could be more than the
    // grid's own lines take.
    setMinimumSectionSize(1);
    setDefaultSectionSize(sectionSize);
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideNone);
}

void GridHeader::SetCrossSize(int crossSize) {
    if (crossSize == crossSize_) return;
    crossSize_ = crossSize;
    updateGeometry();
}

// The length covers all the sections together: ten columns of 40 pixels with a cross size of 15
// give 400 by 15.
QSize GridHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(length(), crossSize_) : QSize(crossSize_, length());
}

void GridHeader::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Base));
    if (count() == 0) return;
    const bool horizontal = orientation() == Qt::Horizontal;
    // logicalIndexAt gives -1 where there is no section, so a -1 at the far end means drawing
    // through the last one. With columns of 40 pixels, unscrolled, an area from 50 to 130 draws
    // sections 1 to 3. Counting up by logical index follows the order on screen because sections
    // cannot be moved.
    const int from = logicalIndexAt(horizontal ? area.left() : area.top());
    const int to = logicalIndexAt(horizontal ? area.right() : area.bottom());
    for (int section = std::max(from, 0); section <= (to < 0 ? count() - 1 : to); ++section) {
        const int start = sectionViewportPosition(section);
        const int size = sectionSize(section);
        const QRect rect = horizontal ? QRect(start, 0, size, viewport()->height())
                                      : QRect(0, start, viewport()->width(), size);
        paintSection(&painter, rect, section);
    }
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, palette().color(QPalette::Window));
    painter->setPen(palette().color(QPalette::Dark));
    // Only the right and bottom edges are drawn, so neighbouring sections share one line between
    // them instead of showing two.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(palette().color(QPalette::WindowText));
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    // The right and bottom are drawn in by one pixel to keep the text off the lines just drawn.
    painter->drawText(rect.adjusted(kTextIndent, 0, -1, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

}  // namespace kvento
